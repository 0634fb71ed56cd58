<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Board</name>
    <message>
        <source>Brinemark logo</source>
        <translation>Brinemark-Logo</translation>
    </message>
    <message>
        <source>Drag the dice onto the ship symbols.</source>
        <translation>Zieh die Würfel auf die Schiffssymbole.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Home of die %1</source>
        <translation>Platz von Würfel %1</translation>
    </message>
    <message>
        <source>THROW %1</source>
        <translation>WURF %1</translation>
    </message>
    <message>
        <source>ORANGE TO PLAY</source>
        <translation>ORANGE AM ZUG</translation>
    </message>
    <message>
        <source>ORANGE HAS WON!</source>
        <translation>ORANGE SIEGT!</translation>
    </message>
    <message>
        <source>MAGENTA TO PLAY</source>
        <translation>MAGENTA AM ZUG</translation>
    </message>
    <message>
        <source>MAGENTA HAS WON!</source>
        <translation>MAGENTA SIEGT!</translation>
    </message>
    <message>
        <source>YELLOW TO PLAY</source>
        <translation>GELB AM ZUG</translation>
    </message>
    <message>
        <source>YELLOW HAS WON!</source>
        <translation>GELB SIEGT!</translation>
    </message>
    <message>
        <source>GREEN TO PLAY</source>
        <translation>GRÜN AM ZUG</translation>
    </message>
    <message>
        <source>GREEN HAS WON!</source>
        <translation>GRÜN SIEGT!</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>SCHIFF</translation>
    </message>
    <message>
        <source>CAPTAIN</source>
        <translation>KAPITÄN</translation>
    </message>
    <message>
        <source>MATE</source>
        <translation>MAAT</translation>
    </message>
    <message>
        <source>CREW</source>
        <translation>BESATZUNG</translation>
    </message>
    <message>
        <source>CARGO</source>
        <translation>FRACHT</translation>
    </message>
    <message>
        <source>Orange: %1</source>
        <translation>Orange: %1</translation>
    </message>
    <message>
        <source>Magenta: %1</source>
        <translation>Magenta: %1</translation>
    </message>
    <message>
        <source>Yellow: %1</source>
        <translation>Gelb: %1</translation>
    </message>
    <message>
        <source>Green: %1</source>
        <translation>Grün: %1</translation>
    </message>
    <message>
        <source>lying elsewhere</source>
        <translation>woanders abgelegt</translation>
    </message>
    <message>
        <source>at home</source>
        <translation>auf seinem Platz</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>auf %1</translation>
    </message>
    <message>
        <source>not thrown</source>
        <translation>nicht geworfen</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Würfel %1</translation>
    </message>
    <message>
        <source>, picked</source>
        <translation>, ausgewählt</translation>
    </message>
    <message>
        <source>%1 SCORED</source>
        <translation>%1 PUNKTE</translation>
    </message>
    <message>
        <source>TURN OVER</source>
        <translation>ZUG BEENDET</translation>
    </message>
    <message>
        <source>IT&apos;S A DRAW</source>
        <translation>UNENTSCHIEDEN</translation>
    </message>
    <message>
        <source>END OF GAME</source>
        <translation>SPIELENDE</translation>
    </message>
    <message>
        <source>ROUND %1 OF %2</source>
        <translation>RUNDE %1 VON %2</translation>
    </message>
    <message>
        <source>%1 takes only a %2</source>
        <translation>%1 nimmt nur eine %2</translation>
    </message>
    <message>
        <source>%1 already holds a die</source>
        <translation>Auf %1 liegt schon ein Würfel</translation>
    </message>
</context>
<context>
    <name>ComputerBoard</name>
    <message>
        <source>The computer is playing as magenta</source>
        <translation>Der Computer spielt Magenta</translation>
    </message>
</context>
<context>
    <name>ControlViews</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Leer</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>On a board</source>
        <translation>Auf dem Spielfeld</translation>
    </message>
    <message>
        <source>Space or T</source>
        <translation>Leertaste oder T</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>1 to 5, Left, Right</source>
        <translation>1 bis 5, Pfeil links, Pfeil rechts</translation>
    </message>
    <message>
        <source>Pick a die (it shows a frame)</source>
        <translation>Einen Würfel auswählen (er zeigt einen Rahmen)</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Send the picked die back to its place in the row</source>
        <translation>Den ausgewählten Würfel auf seinen Platz in der Reihe zurücklegen</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Exit, which saves the game</source>
        <translation>Ende, das Spiel wird gespeichert</translation>
    </message>
    <message>
        <source>On every screen</source>
        <translation>In jedem Fenster</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>Move between the buttons and check boxes</source>
        <translation>Zwischen den Schaltflächen und Kästchen wechseln</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>Press the button with the focus (Space too, but not on a board)</source>
        <translation>Die Schaltfläche mit dem Fokus drücken (auch mit der Leertaste, außer auf dem Spielfeld)</translation>
    </message>
    <message>
        <source>Ctrl+Plus, Ctrl+Minus, Ctrl+0</source>
        <translation>Strg+Plus, Strg+Minus, Strg+0</translation>
    </message>
    <message>
        <source>Make the windows larger, smaller, or their usual size</source>
        <translation>Die Fenster größer, kleiner oder wieder normal groß machen</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This list; F1 or Escape closes it</source>
        <translation>Diese Liste; F1 oder Esc schließt sie</translation>
    </message>
    <message>
        <source>Brinemark Keys</source>
        <translation>Brinemark: Tasten</translation>
    </message>
    <message>
        <source>Set the picked die on %1</source>
        <translation>Den ausgewählten Würfel auf %1 setzen</translation>
    </message>
</context>
<context>
    <name>OptionsScreen</name>
    <message>
        <source>The Rules</source>
        <translation>Die Regeln</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Mit Ton</translation>
    </message>
    <message>
        <source>Hide Desktop</source>
        <translation>Desktop ausblenden</translation>
    </message>
    <message>
        <source>Brinemark logo</source>
        <translation>Brinemark-Logo</translation>
    </message>
    <message>
        <source>Select Number of Players</source>
        <translation>Wie viele Spieler?</translation>
    </message>
    <message>
        <source>1 player, against the computer</source>
        <translation>1 Spieler, gegen den Computer</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 Spieler</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <source>Brinemark © 2026 Brinemark Games</source>
        <translation>Brinemark © 2026 Brinemark Games</translation>
    </message>
</context>
<context>
    <name>RulesPages</name>
    <message>
        <source>The Rules of Brinemark</source>
        <translation>Die Regeln von Brinemark</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>&gt;&gt; Next Page</source>
        <translation>&gt;&gt; Weiter</translation>
    </message>
    <message>
        <source>&lt;&lt; Previous Page</source>
        <translation>&lt;&lt; Zurück</translation>
    </message>
    <message>
        <source>Page 1 of 3</source>
        <translation>Seite 1/3</translation>
    </message>
    <message>
        <source>The options screen, where a game starts</source>
        <translation>Die Spielauswahl, mit der ein Spiel beginnt</translation>
    </message>
    <message>
        <source>Summary of the rules</source>
        <translation>Kurzfassung</translation>
    </message>
    <message>
        <source>Brinemark is a game of dice in which every turn is a trading voyage at sea.</source>
        <translation>Brinemark ist ein Würfelspiel, in dem jeder Zug eine Handelsfahrt über See ist.</translation>
    </message>
    <message>
        <source>The players take turns to throw five dice, with up to three throws in a turn. After each throw a player may set some dice aside and throw the others again. To score, a player needs at least one 6, one 5 and one 4: they stand for the ship, the captain and the mate. The two dice left over are the profit of the voyage, and their total is the player&apos;s score for the round.</source>
        <translation>Reihum wirft jeder fünf Würfel, bis zu dreimal in einem Zug. Nach jedem Wurf darfst du Würfel beiseitelegen und die übrigen noch einmal werfen. Um zu punkten, brauchst du mindestens eine 6, eine 5 und eine 4: Sie stehen für Schiff, Kapitän und Maat. Die beiden übrigen Würfel sind der Gewinn der Fahrt, ihre Summe ergibt deine Punkte für diesen Zug.</translation>
    </message>
    <message>
        <source>When four rounds have been played, the player with the highest score wins.</source>
        <translation>Nach vier Runden gewinnt, wer die meisten Punkte hat.</translation>
    </message>
    <message>
        <source>Getting ready to play</source>
        <translation>Vor dem Spiel</translation>
    </message>
    <message>
        <source>Before the game begins, the players choose how it is played.</source>
        <translation>Vor Spielbeginn legen die Spieler fest, wie gespielt wird.</translation>
    </message>
    <message>
        <source>Brinemark is for two to four players, or for one player against the computer. Start the game by clicking the button with the number of players. The players take their turns in the order Orange, Magenta, Yellow, Green.</source>
        <translation>Brinemark ist für zwei bis vier Spieler oder einen Spieler gegen den Computer. Ein Klick auf die Zahl der Spieler startet das Spiel. Gespielt wird in der Reihenfolge Orange, Magenta, Gelb, Grün.</translation>
    </message>
    <message>
        <source>A player on their own clicks the button &quot;1&quot; to play against the computer. The computer always plays second, as Magenta.</source>
        <translation>Wer allein spielt, klickt auf „1“ und spielt gegen den Computer. Der Computer spielt immer als Zweiter, als Magenta.</translation>
    </message>
    <message>
        <source>Page 2 of 3</source>
        <translation>Seite 2/3</translation>
    </message>
    <message>
        <source>The board during a turn</source>
        <translation>Das Spielbrett während eines Zuges</translation>
    </message>
    <message>
        <source>Throwing the Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>The player whose turn it is clicks &quot;Throw Dice&quot;, and five random numbers make up the throw. Before throwing again the player may set some dice aside and throw only the rest. A round allows at most three throws.</source>
        <translation>Bist du am Zug, klick auf „Würfeln“, und fünf Zufallszahlen ergeben den Wurf. Vor dem nächsten Wurf darfst du Würfel beiseitelegen und nur die übrigen werfen. In einem Zug sind höchstens drei Würfe erlaubt.</translation>
    </message>
    <message>
        <source>Try a throw yourself with the button on the right.</source>
        <translation>Probier selbst einen Wurf mit dem Knopf rechts.</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Demonstration die %1</source>
        <translation>Probewürfel %1</translation>
    </message>
    <message>
        <source>Setting Dice Aside</source>
        <translation>Würfel beiseitelegen</translation>
    </message>
    <message>
        <source>To set a die&apos;s score aside, drag the die onto one of the five icons at the left of the board:</source>
        <translation>Um einen Würfel beiseitezulegen, zieh ihn auf eines der fünf Symbole links auf dem Brett:</translation>
    </message>
    <message>
        <source>SHIP - Ship&apos;s Wheel icon - 6</source>
        <translation>SCHIFF - Symbol Steuerrad - 6</translation>
    </message>
    <message>
        <source>CAPTAIN - Sextant icon - 5</source>
        <translation>KAPITÄN - Symbol Sextant - 5</translation>
    </message>
    <message>
        <source>MATE - Ship&apos;s Compass icon - 4</source>
        <translation>MAAT - Symbol Kompass - 4</translation>
    </message>
    <message>
        <source>CREW - Anchor icon - any score</source>
        <translation>BESATZUNG - Symbol Anker - jede Zahl</translation>
    </message>
    <message>
        <source>CARGO - Bananas icon - any score</source>
        <translation>FRACHT - Symbol Bananen - jede Zahl</translation>
    </message>
    <message>
        <source>The top three icons take only their own value: the ship&apos;s wheel a 6, the sextant a 5 and the compass a 4. The bottom two take a die of any value.</source>
        <translation>Die oberen drei Symbole nehmen nur ihren eigenen Wert: das Steuerrad eine 6, der Sextant eine 5 und der Kompass eine 4. Die unteren zwei nehmen einen Würfel mit jeder Zahl.</translation>
    </message>
    <message>
        <source>With the dice to keep set aside, the player clicks &quot;Throw Dice&quot; to throw the others.</source>
        <translation>Liegen die Würfel, die du behalten willst, beiseite, klick auf „Würfeln“, um die übrigen zu werfen.</translation>
    </message>
    <message>
        <source>Page 3 of 3</source>
        <translation>Seite 3/3</translation>
    </message>
    <message>
        <source>The symbols at the end of the example turn</source>
        <translation>Die Symbole am Ende des Beispielzuges</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>A player who has not thrown a 6, a 5 and a 4 by the third throw scores nothing for the round, and the turn passes to the next player.</source>
        <translation>Wer nach dem dritten Wurf nicht 6, 5 und 4 beisammen hat, bekommt für diesen Zug nichts, und der Nächste ist am Zug.</translation>
    </message>
    <message>
        <source>A player who has thrown them drags them onto SHIP, CAPTAIN and MATE, and the other two dice onto CREW and CARGO. The player scores the sum of those two dice, and the turn passes to the next player.</source>
        <translation>Wer sie geworfen hat, zieht sie auf SCHIFF, KAPITÄN und MAAT und die beiden anderen Würfel auf BESATZUNG und FRACHT. Die Summe dieser beiden Würfel zählt als Punkte, und der Nächste ist am Zug.</translation>
    </message>
    <message>
        <source>Three throws are not compulsory: a player may keep all five dice after the first or the second throw.</source>
        <translation>Drei Würfe sind keine Pflicht: Du darfst alle fünf Würfel schon nach dem ersten oder zweiten Wurf behalten.</translation>
    </message>
    <message>
        <source>A Quick Example</source>
        <translation>Ein Beispiel</translation>
    </message>
    <message>
        <source>Here is one turn, as the player tells it:</source>
        <translation>Ein Zug, wie der Spieler ihn erzählt:</translation>
    </message>
    <message>
        <source>&quot;My first throw is 3, 2, 4, 6 and 1: I put the 6 on SHIP and the 4 on MATE. I throw the other three dice and get 5, 5 and 1, so one 5 goes on CAPTAIN and the other on CREW. My third throw, of the last die alone, is a 3 for CARGO. My turn scores 8.&quot;</source>
        <translation>„Mein erster Wurf ist 3, 2, 4, 6 und 1: Die 6 kommt auf SCHIFF, die 4 auf MAAT. Ich werfe die anderen drei Würfel und bekomme 5, 5 und 1, also kommt eine 5 auf KAPITÄN und die andere auf BESATZUNG. Mein dritter Wurf, nur mit dem letzten Würfel, ist eine 3 für FRACHT. Mein Zug bringt 8 Punkte.“</translation>
    </message>
    <message>
        <source>The End</source>
        <translation>Schluss</translation>
    </message>
    <message>
        <source>A game lasts four rounds. After the fourth, the player with the highest total wins.</source>
        <translation>Ein Spiel dauert vier Runden. Nach der vierten gewinnt, wer insgesamt die meisten Punkte hat.</translation>
    </message>
    <message>
        <source>Open Rules Document for Printing</source>
        <translation>Regeln zum Drucken öffnen</translation>
    </message>
</context>
<context>
    <name>TitleScreen</name>
    <message>
        <source>Restart Previous Game</source>
        <translation>Spiel fortsetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Brinemark title picture</source>
        <translation>Brinemark-Titelbild</translation>
    </message>
</context>
</TS>

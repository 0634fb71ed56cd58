<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Board</name>
    <message>
        <source>Brinemark logo</source>
        <translation>Logo de Brinemark</translation>
    </message>
    <message>
        <source>Drag the dice onto the ship symbols.</source>
        <translation>Glissez les dés sur les symboles.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Lancer les dés</translation>
    </message>
    <message>
        <source>Home of die %1</source>
        <translation>Place du dé %1</translation>
    </message>
    <message>
        <source>THROW %1</source>
        <translation>LANCER %1</translation>
    </message>
    <message>
        <source>ORANGE TO PLAY</source>
        <translation>ORANGE JOUE</translation>
    </message>
    <message>
        <source>ORANGE HAS WON!</source>
        <translation>ORANGE GAGNE&#xa0;!</translation>
    </message>
    <message>
        <source>MAGENTA TO PLAY</source>
        <translation>MAGENTA JOUE</translation>
    </message>
    <message>
        <source>MAGENTA HAS WON!</source>
        <translation>MAGENTA GAGNE&#xa0;!</translation>
    </message>
    <message>
        <source>YELLOW TO PLAY</source>
        <translation>JAUNE JOUE</translation>
    </message>
    <message>
        <source>YELLOW HAS WON!</source>
        <translation>JAUNE GAGNE&#xa0;!</translation>
    </message>
    <message>
        <source>GREEN TO PLAY</source>
        <translation>VERT JOUE</translation>
    </message>
    <message>
        <source>GREEN HAS WON!</source>
        <translation>VERT GAGNE&#xa0;!</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>NAVIRE</translation>
    </message>
    <message>
        <source>CAPTAIN</source>
        <translation>CAPITAINE</translation>
    </message>
    <message>
        <source>MATE</source>
        <translation>SECOND</translation>
    </message>
    <message>
        <source>CREW</source>
        <translation>ÉQUIPAGE</translation>
    </message>
    <message>
        <source>CARGO</source>
        <translation>FRET</translation>
    </message>
    <message>
        <source>Orange: %1</source>
        <translation>Orange&#xa0;: %1</translation>
    </message>
    <message>
        <source>Magenta: %1</source>
        <translation>Magenta&#xa0;: %1</translation>
    </message>
    <message>
        <source>Yellow: %1</source>
        <translation>Jaune&#xa0;: %1</translation>
    </message>
    <message>
        <source>Green: %1</source>
        <translation>Vert&#xa0;: %1</translation>
    </message>
    <message>
        <source>lying elsewhere</source>
        <translation>posé ailleurs</translation>
    </message>
    <message>
        <source>at home</source>
        <translation>à sa place</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>not thrown</source>
        <translation>pas lancé</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Dé %1</translation>
    </message>
    <message>
        <source>, picked</source>
        <translation>, choisi</translation>
    </message>
    <message>
        <source>%1 SCORED</source>
        <translation>%1 POINTS</translation>
    </message>
    <message>
        <source>TURN OVER</source>
        <translation>TOUR TERMINÉ</translation>
    </message>
    <message>
        <source>IT&apos;S A DRAW</source>
        <translation>ÉGALITÉ</translation>
    </message>
    <message>
        <source>END OF GAME</source>
        <translation>FIN DE LA PARTIE</translation>
    </message>
    <message>
        <source>ROUND %1 OF %2</source>
        <translation>MANCHE %1 SUR %2</translation>
    </message>
    <message>
        <source>%1 takes only a %2</source>
        <translation>%1 ne prend qu’un %2</translation>
    </message>
    <message>
        <source>%1 already holds a die</source>
        <translation>%1 a déjà un dé</translation>
    </message>
</context>
<context>
    <name>ComputerBoard</name>
    <message>
        <source>The computer is playing as magenta</source>
        <translation>L&apos;ordinateur joue en magenta</translation>
    </message>
</context>
<context>
    <name>ControlViews</name>
    <message>
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panneau</translation>
    </message>
    <message>
        <source>Check box</source>
        <translation>Case à cocher</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Vide</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>On a board</source>
        <translation>Sur un plateau</translation>
    </message>
    <message>
        <source>Space or T</source>
        <translation>Espace ou T</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Lancer les dés</translation>
    </message>
    <message>
        <source>1 to 5, Left, Right</source>
        <translation>1 à 5, Gauche, Droite</translation>
    </message>
    <message>
        <source>Pick a die (it shows a frame)</source>
        <translation>Choisir un dé (il s’encadre)</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Send the picked die back to its place in the row</source>
        <translation>Remettre le dé choisi à sa place dans la rangée</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Exit, which saves the game</source>
        <translation>Retour, qui enregistre la partie</translation>
    </message>
    <message>
        <source>On every screen</source>
        <translation>Sur chaque écran</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Maj+Tab</translation>
    </message>
    <message>
        <source>Move between the buttons and check boxes</source>
        <translation>Passer d’un bouton ou d’une case à cocher à l’autre</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Press the button with the focus (Space too, but not on a board)</source>
        <translation>Appuyer sur le bouton qui a le focus (Espace aussi, sauf sur un plateau)</translation>
    </message>
    <message>
        <source>Ctrl+Plus, Ctrl+Minus, Ctrl+0</source>
        <translation>Ctrl+Plus, Ctrl+Moins, Ctrl+0</translation>
    </message>
    <message>
        <source>Make the windows larger, smaller, or their usual size</source>
        <translation>Agrandir les fenêtres, les réduire ou leur rendre leur taille habituelle</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This list; F1 or Escape closes it</source>
        <translation>Cette liste ; F1 ou Échap la ferme</translation>
    </message>
    <message>
        <source>Brinemark Keys</source>
        <translation>Touches de Brinemark</translation>
    </message>
    <message>
        <source>Set the picked die on %1</source>
        <translation>Mettre le dé choisi sur %1</translation>
    </message>
</context>
<context>
    <name>OptionsScreen</name>
    <message>
        <source>The Rules</source>
        <translation>Les règles</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Avec son</translation>
    </message>
    <message>
        <source>Hide Desktop</source>
        <translation>Masquer le bureau</translation>
    </message>
    <message>
        <source>Brinemark logo</source>
        <translation>Logo de Brinemark</translation>
    </message>
    <message>
        <source>Select Number of Players</source>
        <translation>Nombre de joueurs</translation>
    </message>
    <message>
        <source>1 player, against the computer</source>
        <translation>1 joueur, contre l&apos;ordinateur</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 joueurs</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Retour</translation>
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
        <translation>Les règles de Brinemark</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>&gt;&gt; Next Page</source>
        <translation>&gt;&gt; Suite</translation>
    </message>
    <message>
        <source>&lt;&lt; Previous Page</source>
        <translation>&lt;&lt; Précédente</translation>
    </message>
    <message>
        <source>Page 1 of 3</source>
        <translation>Page 1/3</translation>
    </message>
    <message>
        <source>The options screen, where a game starts</source>
        <translation>L&apos;écran des options, où commence une partie</translation>
    </message>
    <message>
        <source>Summary of the rules</source>
        <translation>En bref</translation>
    </message>
    <message>
        <source>Brinemark is a game of dice in which every turn is a trading voyage at sea.</source>
        <translation>Brinemark est un jeu de dés où chaque tour est un voyage marchand en mer.</translation>
    </message>
    <message>
        <source>The players take turns to throw five dice, with up to three throws in a turn. After each throw a player may set some dice aside and throw the others again. To score, a player needs at least one 6, one 5 and one 4: they stand for the ship, the captain and the mate. The two dice left over are the profit of the voyage, and their total is the player&apos;s score for the round.</source>
        <translation>Chacun à son tour, les joueurs lancent cinq dés, jusqu&apos;à trois fois par tour. Après chaque lancer, on peut mettre des dés de côté et relancer les autres. Pour marquer, il faut au moins un 6, un 5 et un 4&#xa0;: le navire, le capitaine et le second. Les deux dés restants sont le bénéfice du voyage, et leur total donne les points du tour.</translation>
    </message>
    <message>
        <source>When four rounds have been played, the player with the highest score wins.</source>
        <translation>Au bout de quatre manches, le joueur qui a le plus de points gagne.</translation>
    </message>
    <message>
        <source>Getting ready to play</source>
        <translation>Avant de jouer</translation>
    </message>
    <message>
        <source>Before the game begins, the players choose how it is played.</source>
        <translation>Avant la partie, les joueurs choisissent comment ils jouent.</translation>
    </message>
    <message>
        <source>Brinemark is for two to four players, or for one player against the computer. Start the game by clicking the button with the number of players. The players take their turns in the order Orange, Magenta, Yellow, Green.</source>
        <translation>Brinemark se joue de deux à quatre, ou seul contre l&apos;ordinateur. Cliquez sur le nombre de joueurs pour lancer la partie. On joue dans l&apos;ordre Orange, Magenta, Jaune, Vert.</translation>
    </message>
    <message>
        <source>A player on their own clicks the button &quot;1&quot; to play against the computer. The computer always plays second, as Magenta.</source>
        <translation>Seul, on clique sur «&#xa0;1&#xa0;» pour jouer contre l&apos;ordinateur. L&apos;ordinateur joue toujours en second, en Magenta.</translation>
    </message>
    <message>
        <source>Page 2 of 3</source>
        <translation>Page 2/3</translation>
    </message>
    <message>
        <source>The board during a turn</source>
        <translation>Le plateau pendant un tour</translation>
    </message>
    <message>
        <source>Throwing the Dice</source>
        <translation>Les lancers</translation>
    </message>
    <message>
        <source>The player whose turn it is clicks &quot;Throw Dice&quot;, and five random numbers make up the throw. Before throwing again the player may set some dice aside and throw only the rest. A round allows at most three throws.</source>
        <translation>Le joueur dont c&apos;est le tour clique sur «&#xa0;Lancer les dés&#xa0;», et cinq nombres au hasard forment le lancer. Avant de relancer, il peut mettre des dés de côté et ne lancer que les autres. Un tour permet au plus trois lancers.</translation>
    </message>
    <message>
        <source>Try a throw yourself with the button on the right.</source>
        <translation>Essayez un lancer avec le bouton de droite.</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Lancer les dés</translation>
    </message>
    <message>
        <source>Demonstration die %1</source>
        <translation>Dé d&apos;essai %1</translation>
    </message>
    <message>
        <source>Setting Dice Aside</source>
        <translation>Mettre des dés de côté</translation>
    </message>
    <message>
        <source>To set a die&apos;s score aside, drag the die onto one of the five icons at the left of the board:</source>
        <translation>Pour garder un dé, faites-le glisser sur une des cinq icônes à gauche du plateau&#xa0;:</translation>
    </message>
    <message>
        <source>SHIP - Ship&apos;s Wheel icon - 6</source>
        <translation>NAVIRE - icône de la barre - 6</translation>
    </message>
    <message>
        <source>CAPTAIN - Sextant icon - 5</source>
        <translation>CAPITAINE - icône du sextant - 5</translation>
    </message>
    <message>
        <source>MATE - Ship&apos;s Compass icon - 4</source>
        <translation>SECOND - icône du compas - 4</translation>
    </message>
    <message>
        <source>CREW - Anchor icon - any score</source>
        <translation>ÉQUIPAGE - icône de l&apos;ancre - tout point</translation>
    </message>
    <message>
        <source>CARGO - Bananas icon - any score</source>
        <translation>FRET - icône des bananes - tout point</translation>
    </message>
    <message>
        <source>The top three icons take only their own value: the ship&apos;s wheel a 6, the sextant a 5 and the compass a 4. The bottom two take a die of any value.</source>
        <translation>Les trois icônes du haut ne prennent que leur valeur&#xa0;: la barre un 6, le sextant un 5 et le compas un 4. Les deux du bas prennent un dé de n&apos;importe quelle valeur.</translation>
    </message>
    <message>
        <source>With the dice to keep set aside, the player clicks &quot;Throw Dice&quot; to throw the others.</source>
        <translation>Une fois les dés à garder mis de côté, le joueur clique sur «&#xa0;Lancer les dés&#xa0;» pour lancer les autres.</translation>
    </message>
    <message>
        <source>Page 3 of 3</source>
        <translation>Page 3/3</translation>
    </message>
    <message>
        <source>The symbols at the end of the example turn</source>
        <translation>Les symboles à la fin du tour d&apos;exemple</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Les points</translation>
    </message>
    <message>
        <source>A player who has not thrown a 6, a 5 and a 4 by the third throw scores nothing for the round, and the turn passes to the next player.</source>
        <translation>Qui n&apos;a pas obtenu un 6, un 5 et un 4 au troisième lancer ne marque rien pour ce tour, et le tour passe au joueur suivant.</translation>
    </message>
    <message>
        <source>A player who has thrown them drags them onto SHIP, CAPTAIN and MATE, and the other two dice onto CREW and CARGO. The player scores the sum of those two dice, and the turn passes to the next player.</source>
        <translation>Qui les a obtenus les glisse sur NAVIRE, CAPITAINE et SECOND, et les deux autres dés sur ÉQUIPAGE et FRET. Il marque la somme de ces deux dés, et le tour passe au joueur suivant.</translation>
    </message>
    <message>
        <source>Three throws are not compulsory: a player may keep all five dice after the first or the second throw.</source>
        <translation>Les trois lancers ne sont pas obligatoires&#xa0;: on peut garder les cinq dés dès le premier ou le deuxième lancer.</translation>
    </message>
    <message>
        <source>A Quick Example</source>
        <translation>Un exemple</translation>
    </message>
    <message>
        <source>Here is one turn, as the player tells it:</source>
        <translation>Voici un tour, raconté par le joueur&#xa0;:</translation>
    </message>
    <message>
        <source>&quot;My first throw is 3, 2, 4, 6 and 1: I put the 6 on SHIP and the 4 on MATE. I throw the other three dice and get 5, 5 and 1, so one 5 goes on CAPTAIN and the other on CREW. My third throw, of the last die alone, is a 3 for CARGO. My turn scores 8.&quot;</source>
        <translation>«&#xa0;Mon premier lancer donne 3, 2, 4, 6 et 1&#xa0;: je mets le 6 sur NAVIRE et le 4 sur SECOND. Je relance les trois autres dés et j&apos;obtiens 5, 5 et 1&#xa0;: un 5 va sur CAPITAINE et l&apos;autre sur ÉQUIPAGE. Mon troisième lancer, du dernier dé seul, donne un 3 pour FRET. Mon tour rapporte 8.&#xa0;»</translation>
    </message>
    <message>
        <source>The End</source>
        <translation>La fin</translation>
    </message>
    <message>
        <source>A game lasts four rounds. After the fourth, the player with the highest total wins.</source>
        <translation>Une partie dure quatre manches. Après la quatrième, le plus gros total gagne.</translation>
    </message>
    <message>
        <source>Open Rules Document for Printing</source>
        <translation>Ouvrir les règles à imprimer</translation>
    </message>
</context>
<context>
    <name>TitleScreen</name>
    <message>
        <source>Restart Previous Game</source>
        <translation>Reprendre la partie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Brinemark title picture</source>
        <translation>Image de titre de Brinemark</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Board</name>
    <message>
        <source>Brinemark logo</source>
        <translation>Logotipo de Brinemark</translation>
    </message>
    <message>
        <source>Drag the dice onto the ship symbols.</source>
        <translation>Arrastra los dados a los símbolos.</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Tirar los dados</translation>
    </message>
    <message>
        <source>Home of die %1</source>
        <translation>Casilla del dado %1</translation>
    </message>
    <message>
        <source>THROW %1</source>
        <translation>TIRADA %1</translation>
    </message>
    <message>
        <source>ORANGE TO PLAY</source>
        <translation>JUEGA NARANJA</translation>
    </message>
    <message>
        <source>ORANGE HAS WON!</source>
        <translation>¡GANA NARANJA!</translation>
    </message>
    <message>
        <source>MAGENTA TO PLAY</source>
        <translation>JUEGA MAGENTA</translation>
    </message>
    <message>
        <source>MAGENTA HAS WON!</source>
        <translation>¡GANA MAGENTA!</translation>
    </message>
    <message>
        <source>YELLOW TO PLAY</source>
        <translation>JUEGA AMARILLO</translation>
    </message>
    <message>
        <source>YELLOW HAS WON!</source>
        <translation>¡GANA AMARILLO!</translation>
    </message>
    <message>
        <source>GREEN TO PLAY</source>
        <translation>JUEGA VERDE</translation>
    </message>
    <message>
        <source>GREEN HAS WON!</source>
        <translation>¡GANA VERDE!</translation>
    </message>
    <message>
        <source>SHIP</source>
        <translation>BARCO</translation>
    </message>
    <message>
        <source>CAPTAIN</source>
        <translation>CAPITÁN</translation>
    </message>
    <message>
        <source>MATE</source>
        <translation>PILOTO</translation>
    </message>
    <message>
        <source>CREW</source>
        <translation>TRIPULACIÓN</translation>
    </message>
    <message>
        <source>CARGO</source>
        <translation>CARGA</translation>
    </message>
    <message>
        <source>Orange: %1</source>
        <translation>Naranja: %1</translation>
    </message>
    <message>
        <source>Magenta: %1</source>
        <translation>Magenta: %1</translation>
    </message>
    <message>
        <source>Yellow: %1</source>
        <translation>Amarillo: %1</translation>
    </message>
    <message>
        <source>Green: %1</source>
        <translation>Verde: %1</translation>
    </message>
    <message>
        <source>lying elsewhere</source>
        <translation>en otro sitio</translation>
    </message>
    <message>
        <source>at home</source>
        <translation>en su casilla</translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>en %1</translation>
    </message>
    <message>
        <source>not thrown</source>
        <translation>sin tirar</translation>
    </message>
    <message>
        <source>Die %1</source>
        <translation>Dado %1</translation>
    </message>
    <message>
        <source>, picked</source>
        <translation>, elegido</translation>
    </message>
    <message>
        <source>%1 SCORED</source>
        <translation>%1 PUNTOS</translation>
    </message>
    <message>
        <source>TURN OVER</source>
        <translation>FIN DEL TURNO</translation>
    </message>
    <message>
        <source>IT&apos;S A DRAW</source>
        <translation>EMPATE</translation>
    </message>
    <message>
        <source>END OF GAME</source>
        <translation>FIN DE LA PARTIDA</translation>
    </message>
    <message>
        <source>ROUND %1 OF %2</source>
        <translation>RONDA %1 DE %2</translation>
    </message>
    <message>
        <source>%1 takes only a %2</source>
        <translation>%1 solo acepta un %2</translation>
    </message>
    <message>
        <source>%1 already holds a die</source>
        <translation>%1 ya tiene un dado</translation>
    </message>
</context>
<context>
    <name>ComputerBoard</name>
    <message>
        <source>The computer is playing as magenta</source>
        <translation>El ordenador juega con magenta</translation>
    </message>
</context>
<context>
    <name>ControlViews</name>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Check box</source>
        <translation>Casilla</translation>
    </message>
    <message>
        <source>Blank</source>
        <translation>Vacío</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>On a board</source>
        <translation>En un tablero</translation>
    </message>
    <message>
        <source>Space or T</source>
        <translation>Espacio o T</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Tirar los dados</translation>
    </message>
    <message>
        <source>1 to 5, Left, Right</source>
        <translation>1 a 5, Izquierda, Derecha</translation>
    </message>
    <message>
        <source>Pick a die (it shows a frame)</source>
        <translation>Elegir un dado (se enmarca)</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Send the picked die back to its place in the row</source>
        <translation>Devolver el dado elegido a su casilla en la fila</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Exit, which saves the game</source>
        <translation>Salir, que guarda la partida</translation>
    </message>
    <message>
        <source>On every screen</source>
        <translation>En todas las pantallas</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Mayús+Tab</translation>
    </message>
    <message>
        <source>Move between the buttons and check boxes</source>
        <translation>Pasar de un botón o casilla a otro</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Press the button with the focus (Space too, but not on a board)</source>
        <translation>Pulsar el botón que tiene el foco (también Espacio, salvo en un tablero)</translation>
    </message>
    <message>
        <source>Ctrl+Plus, Ctrl+Minus, Ctrl+0</source>
        <translation>Ctrl+Más, Ctrl+Menos, Ctrl+0</translation>
    </message>
    <message>
        <source>Make the windows larger, smaller, or their usual size</source>
        <translation>Agrandar las ventanas, reducirlas o devolverles su tamaño habitual</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>This list; F1 or Escape closes it</source>
        <translation>Esta lista; F1 o Esc la cierra</translation>
    </message>
    <message>
        <source>Brinemark Keys</source>
        <translation>Teclas de Brinemark</translation>
    </message>
    <message>
        <source>Set the picked die on %1</source>
        <translation>Poner el dado elegido en %1</translation>
    </message>
</context>
<context>
    <name>OptionsScreen</name>
    <message>
        <source>The Rules</source>
        <translation>Las reglas</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Hide Desktop</source>
        <translation>Ocultar el escritorio</translation>
    </message>
    <message>
        <source>Brinemark logo</source>
        <translation>Logotipo de Brinemark</translation>
    </message>
    <message>
        <source>Select Number of Players</source>
        <translation>Número de jugadores</translation>
    </message>
    <message>
        <source>1 player, against the computer</source>
        <translation>1 jugador, contra el ordenador</translation>
    </message>
    <message>
        <source>%1 players</source>
        <translation>%1 jugadores</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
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
        <translation>Las reglas de Brinemark</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>&gt;&gt; Next Page</source>
        <translation>&gt;&gt; Siguiente</translation>
    </message>
    <message>
        <source>&lt;&lt; Previous Page</source>
        <translation>&lt;&lt; Anterior</translation>
    </message>
    <message>
        <source>Page 1 of 3</source>
        <translation>Página 1/3</translation>
    </message>
    <message>
        <source>The options screen, where a game starts</source>
        <translation>La pantalla de opciones, donde empieza una partida</translation>
    </message>
    <message>
        <source>Summary of the rules</source>
        <translation>En resumen</translation>
    </message>
    <message>
        <source>Brinemark is a game of dice in which every turn is a trading voyage at sea.</source>
        <translation>Brinemark es un juego de dados en el que cada turno es un viaje mercante por mar.</translation>
    </message>
    <message>
        <source>The players take turns to throw five dice, with up to three throws in a turn. After each throw a player may set some dice aside and throw the others again. To score, a player needs at least one 6, one 5 and one 4: they stand for the ship, the captain and the mate. The two dice left over are the profit of the voyage, and their total is the player&apos;s score for the round.</source>
        <translation>En su turno, cada jugador tira cinco dados hasta tres veces. Tras cada tirada se pueden apartar dados y volver a tirar los demás. Para puntuar hace falta al menos un 6, un 5 y un 4: el barco, el capitán y el piloto. Los dos dados que sobran son la ganancia del viaje, y su suma es la puntuación del turno.</translation>
    </message>
    <message>
        <source>When four rounds have been played, the player with the highest score wins.</source>
        <translation>Tras cuatro rondas, gana quien tenga más puntos.</translation>
    </message>
    <message>
        <source>Getting ready to play</source>
        <translation>Antes de jugar</translation>
    </message>
    <message>
        <source>Before the game begins, the players choose how it is played.</source>
        <translation>Antes de empezar, los jugadores eligen cómo se juega.</translation>
    </message>
    <message>
        <source>Brinemark is for two to four players, or for one player against the computer. Start the game by clicking the button with the number of players. The players take their turns in the order Orange, Magenta, Yellow, Green.</source>
        <translation>Brinemark es para dos a cuatro jugadores, o para uno contra el ordenador. La partida empieza al pulsar el número de jugadores. Se juega en el orden Naranja, Magenta, Amarillo, Verde.</translation>
    </message>
    <message>
        <source>A player on their own clicks the button &quot;1&quot; to play against the computer. The computer always plays second, as Magenta.</source>
        <translation>Quien juega solo pulsa «1» para jugar contra el ordenador. El ordenador juega siempre en segundo lugar, con Magenta.</translation>
    </message>
    <message>
        <source>Page 2 of 3</source>
        <translation>Página 2/3</translation>
    </message>
    <message>
        <source>The board during a turn</source>
        <translation>El tablero durante un turno</translation>
    </message>
    <message>
        <source>Throwing the Dice</source>
        <translation>La tirada</translation>
    </message>
    <message>
        <source>The player whose turn it is clicks &quot;Throw Dice&quot;, and five random numbers make up the throw. Before throwing again the player may set some dice aside and throw only the rest. A round allows at most three throws.</source>
        <translation>Quien tiene el turno pulsa «Tirar los dados», y cinco números al azar forman la tirada. Antes de volver a tirar puede apartar dados y tirar solo los demás. Un turno permite como mucho tres tiradas.</translation>
    </message>
    <message>
        <source>Try a throw yourself with the button on the right.</source>
        <translation>Prueba una tirada con el botón de la derecha.</translation>
    </message>
    <message>
        <source>Throw Dice</source>
        <translation>Tirar los dados</translation>
    </message>
    <message>
        <source>Demonstration die %1</source>
        <translation>Dado de prueba %1</translation>
    </message>
    <message>
        <source>Setting Dice Aside</source>
        <translation>Apartar dados</translation>
    </message>
    <message>
        <source>To set a die&apos;s score aside, drag the die onto one of the five icons at the left of the board:</source>
        <translation>Para apartar un dado, arrástralo a uno de los cinco iconos de la izquierda del tablero:</translation>
    </message>
    <message>
        <source>SHIP - Ship&apos;s Wheel icon - 6</source>
        <translation>BARCO - icono del timón - 6</translation>
    </message>
    <message>
        <source>CAPTAIN - Sextant icon - 5</source>
        <translation>CAPITÁN - icono del sextante - 5</translation>
    </message>
    <message>
        <source>MATE - Ship&apos;s Compass icon - 4</source>
        <translation>PILOTO - icono de la brújula - 4</translation>
    </message>
    <message>
        <source>CREW - Anchor icon - any score</source>
        <translation>TRIPULACIÓN - icono del ancla - cualquier número</translation>
    </message>
    <message>
        <source>CARGO - Bananas icon - any score</source>
        <translation>CARGA - icono de los plátanos - cualquier número</translation>
    </message>
    <message>
        <source>The top three icons take only their own value: the ship&apos;s wheel a 6, the sextant a 5 and the compass a 4. The bottom two take a die of any value.</source>
        <translation>Los tres iconos de arriba solo aceptan su propio valor: el timón un 6, el sextante un 5 y la brújula un 4. Los dos de abajo aceptan un dado de cualquier valor.</translation>
    </message>
    <message>
        <source>With the dice to keep set aside, the player clicks &quot;Throw Dice&quot; to throw the others.</source>
        <translation>Con los dados que quiere guardar ya apartados, el jugador pulsa «Tirar los dados» para tirar los demás.</translation>
    </message>
    <message>
        <source>Page 3 of 3</source>
        <translation>Página 3/3</translation>
    </message>
    <message>
        <source>The symbols at the end of the example turn</source>
        <translation>Los símbolos al final del turno de ejemplo</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Puntuación</translation>
    </message>
    <message>
        <source>A player who has not thrown a 6, a 5 and a 4 by the third throw scores nothing for the round, and the turn passes to the next player.</source>
        <translation>Quien no ha sacado un 6, un 5 y un 4 al terminar la tercera tirada no puntúa en ese turno, y el turno pasa al siguiente jugador.</translation>
    </message>
    <message>
        <source>A player who has thrown them drags them onto SHIP, CAPTAIN and MATE, and the other two dice onto CREW and CARGO. The player scores the sum of those two dice, and the turn passes to the next player.</source>
        <translation>Quien los ha sacado los arrastra a BARCO, CAPITÁN y PILOTO, y los otros dos dados a TRIPULACIÓN y CARGA. Puntúa la suma de esos dos dados, y el turno pasa al siguiente jugador.</translation>
    </message>
    <message>
        <source>Three throws are not compulsory: a player may keep all five dice after the first or the second throw.</source>
        <translation>Las tres tiradas no son obligatorias: se pueden guardar los cinco dados tras la primera o la segunda.</translation>
    </message>
    <message>
        <source>A Quick Example</source>
        <translation>Un ejemplo</translation>
    </message>
    <message>
        <source>Here is one turn, as the player tells it:</source>
        <translation>Este es un turno, contado por el jugador:</translation>
    </message>
    <message>
        <source>&quot;My first throw is 3, 2, 4, 6 and 1: I put the 6 on SHIP and the 4 on MATE. I throw the other three dice and get 5, 5 and 1, so one 5 goes on CAPTAIN and the other on CREW. My third throw, of the last die alone, is a 3 for CARGO. My turn scores 8.&quot;</source>
        <translation>«Mi primera tirada es 3, 2, 4, 6 y 1: pongo el 6 en BARCO y el 4 en PILOTO. Tiro los otros tres dados y saco 5, 5 y 1, así que un 5 va a CAPITÁN y el otro a TRIPULACIÓN. Mi tercera tirada, solo con el último dado, es un 3 para CARGA. Mi turno suma 8.»</translation>
    </message>
    <message>
        <source>The End</source>
        <translation>El final</translation>
    </message>
    <message>
        <source>A game lasts four rounds. After the fourth, the player with the highest total wins.</source>
        <translation>Una partida dura cuatro rondas. Tras la cuarta, gana el jugador con el total más alto.</translation>
    </message>
    <message>
        <source>Open Rules Document for Printing</source>
        <translation>Abrir las reglas para imprimir</translation>
    </message>
</context>
<context>
    <name>TitleScreen</name>
    <message>
        <source>Restart Previous Game</source>
        <translation>Reanudar la partida</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Brinemark title picture</source>
        <translation>Imagen de portada de Brinemark</translation>
    </message>
</context>
</TS>

; The menu screen's widgets as layout tables (game/qgf/layout.bas), read by the menu and by
; the input generator of the tests. A record: kind, name, x, y, width, height, text, a, b,
; c, d, e, f. Labels: a alignment, b look, d e f colour; sliders: a to b, value c, colour
; d e f. The windows stand where the low layout puts them; the high layout moves the four
; menu windows down (menu_places).

.menu_high
Data "screen", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
Data "slider", "music", 10, 410, 150, 20, "Music", 0, 10, 8, 255, 255, 0
Data "slider", "effects", 10, 440, 150, 20, "Effects", 0, 10, 8, 255, 255, 0
Data "slider", "voice", 10, 470, 150, 20, "Voice", 0, 10, 8, 255, 255, 0
Data "button", "count10", 170, 470, 20, 20, "10", 0, 0, 0, 0, 0, 0
Data "button", "count20", 200, 470, 20, 20, "20", 0, 0, 0, 0, 0, 0
Data "button", "count30", 230, 470, 20, 20, "30", 0, 0, 0, 0, 0, 0
Data "button", "count40", 260, 470, 20, 20, "40", 0, 0, 0, 0, 0, 0
Data "button", "count50", 290, 470, 20, 20, "50", 0, 0, 0, 0, 0, 0
Data "button", "count60", 320, 470, 20, 20, "60", 0, 0, 0, 0, 0, 0
Data "button", "count70", 350, 470, 20, 20, "70", 0, 0, 0, 0, 0, 0
Data "button", "count80", 380, 470, 20, 20, "80", 0, 0, 0, 0, 0, 0
Data "button", "quit", 340, 548, 60, 20, "Quit", 0, 0, 0, 0, 0, 0
Data "button", "bestscores", 240, 548, 80, 20, "Best Scores", 0, 0, 0, 0, 0, 0
Data "label", "parcelstext", 172, 446, 0, 0, "Number of parcels to deliver: ", 1, 1, 0, 255, 255, 255
Data "label", "parcels", 350, 446, 0, 0, "10", 1, 1, 0, 255, 255, 255
Data "button", "player1", 20, 150, 100, 20, "Player 1", 0, 0, 0, 0, 0, 0
Data "button", "player2", 20, 285, 100, 20, "Player 2", 0, 0, 0, 0, 0, 0
Data "button", "reset1", 260, 150, 100, 20, "Reset Player 1", 0, 0, 0, 0, 0, 0
Data "button", "reset2", 260, 285, 100, 20, "Reset Player 2", 0, 0, 0, 0, 0, 0
Data "button", "options", 20, 525, 100, 20, "Options", 0, 0, 0, 0, 0, 0
Data "button", "start", 120, 525, 100, 20, "Start Game", 0, 0, 0, 0, 0, 0
Data "button", "instructions", 20, 548, 100, 20, "Instructions", 0, 0, 0, 0, 0, 0
Data "button", "controls", 120, 548, 100, 20, "Controls", 0, 0, 0, 0, 0, 0
Data "label", "name1", 135, 157, 0, 0, "", 1, 1, 0, 255, 255, 255
Data "label", "name2", 135, 290, 0, 0, "", 1, 1, 0, 255, 255, 255
Data "label", "style", 20, 133, 0, 0, "Select game style in Options.", 1, 1, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

.menu_low
Data "screen", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0
Data "slider", "music", 5, 310, 150, 20, "Music", 0, 10, 8, 255, 255, 0
Data "slider", "effects", 5, 340, 150, 20, "Effects", 0, 10, 8, 255, 255, 0
Data "slider", "voice", 5, 370, 150, 20, "Voice", 0, 10, 8, 255, 255, 0
Data "button", "count10", 170, 370, 20, 20, "10", 0, 0, 0, 0, 0, 0
Data "button", "count20", 200, 370, 20, 20, "20", 0, 0, 0, 0, 0, 0
Data "button", "count30", 230, 370, 20, 20, "30", 0, 0, 0, 0, 0, 0
Data "button", "count40", 260, 370, 20, 20, "40", 0, 0, 0, 0, 0, 0
Data "button", "count50", 290, 370, 20, 20, "50", 0, 0, 0, 0, 0, 0
Data "button", "count60", 320, 370, 20, 20, "60", 0, 0, 0, 0, 0, 0
Data "button", "count70", 350, 370, 20, 20, "70", 0, 0, 0, 0, 0, 0
Data "button", "count80", 380, 370, 20, 20, "80", 0, 0, 0, 0, 0, 0
Data "button", "quit", 560, 420, 60, 20, "Quit", 0, 0, 0, 0, 0, 0
Data "button", "bestscores", 320, 420, 80, 20, "Best Scores", 0, 0, 0, 0, 0, 0
Data "label", "parcelstext", 172, 346, 0, 0, "Number of parcels to deliver: ", 1, 1, 0, 255, 255, 255
Data "label", "parcels", 344, 346, 0, 0, "10", 1, 1, 0, 255, 255, 255
Data "button", "player1", 5, 90, 100, 20, "Player 1", 0, 0, 0, 0, 0, 0
Data "button", "player2", 5, 195, 100, 20, "Player 2", 0, 0, 0, 0, 0, 0
Data "button", "reset1", 220, 90, 100, 20, "Reset Player 1", 0, 0, 0, 0, 0, 0
Data "button", "reset2", 220, 195, 100, 20, "Reset Player 2", 0, 0, 0, 0, 0, 0
Data "button", "options", 5, 400, 100, 20, "Options", 0, 0, 0, 0, 0, 0
Data "button", "start", 120, 400, 100, 20, "Start Game", 0, 0, 0, 0, 0, 0
Data "button", "instructions", 5, 420, 100, 20, "Instructions", 0, 0, 0, 0, 0, 0
Data "button", "controls", 120, 420, 100, 20, "Controls", 0, 0, 0, 0, 0, 0
Data "label", "name1", 115, 96, 0, 0, "", 1, 1, 0, 255, 255, 255
Data "label", "name2", 115, 200, 0, 0, "", 1, 1, 0, 255, 255, 255
Data "label", "style", 5, 70, 0, 0, "Select game style in Options.", 1, 1, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

; Places the tables do not hold, high layout then low: the colour icons and pictures of
; players 1 and 2 (x, y each), the header's height, the menu windows' y.
.menu_places
Data 363, 150, 363, 285, 38, 190, 38, 325, 120, 155
Data 320, 90, 320, 195, 25, 120, 25, 226, 64, 90

; Parcel-count buttons: parcels, time added per pick-up and delivery (ms), starting time (ms).
.menu_counts
Data 10, 6000, 35000, 20, 5800, 34000, 30, 5600, 33000, 40, 5400, 32000
Data 50, 5000, 31000, 60, 4800, 30000, 70, 4600, 28000, 80, 4400, 25000

.menu_controls
Data "window", "controls", 220, 90, 398, 260, "Flurrow - Controls", 5, 0, 0, 0, 0, 0
Data "label", "", 10, 8, 0, 0, "Welcome to the 'Controls' menu of the game!", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 30, 0, 0, "'Player 1' uses the cursor arrow keys (or joypad) to control their ", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 48, 0, 0, "snowball and in a two player game they are at the top of the ", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 66, 0, 0, "screen.  Hold the right shift key for a high camera viewpoint.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 102, 0, 0, "In the 'Team Play' or 'Relay' options a second player can ", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 120, 0, 0, "control their own snowball in the lower half of the screen.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 138, 0, 0, "'Player 2' uses A=left, D= right, W=forwards, S=backwards.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 156, 0, 0, "Hold the left CTRL key for a high camera viewpoint.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 187, 0, 0, "Hit the Escape key to go to the menu screen at any time.", 1, 1, 0, 255, 255, 255
Data "button", "controls.exit", 285, 210, 100, 20, "Exit", 0, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

.menu_instructions
Data "window", "instructions", 220, 90, 398, 260, "Flurrow - Instructions", 5, 0, 0, 0, 0, 0
Data "label", "", 10, 8, 0, 0, "Welcome to Flurrow!", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 48, 0, 0, "'Flurrow' features some rather odd characters.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 66, 0, 0, "Choose a character from the 'Player 1' or 'Player 2'", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 84, 0, 0, "menu buttons.  Select a style of play from the 'Options' menu.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 102, 0, 0, "Play solo (Time Trial) or with a friend (Team Play or Relay).", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 120, 0, 0, "Guide your snowball into the magic parcel forest!", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 138, 0, 0, "Collect parcels by crashing into them to score points.  Deliver ", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 156, 0, 0, "your parcels to the green area under the large Christmas Tree.", 1, 1, 0, 255, 255, 255
Data "label", "", 10, 187, 0, 0, "Keep an eye on the timer!  Deliver as many parcels as possible!", 1, 1, 0, 255, 255, 255
Data "button", "instructions.exit", 285, 210, 100, 20, "Exit", 0, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

.menu_options
Data "window", "optionswindow", 220, 90, 398, 260, "Flurrow - Options Menu", 5, 0, 0, 0, 0, 0
Data "label", "", 10, 10, 0, 0, "Select which style of game you wish to play.  Click on your choice.", 1, 1, 0, 255, 255, 255
Data "button", "style1", 20, 40, 100, 20, "Team Play", 0, 0, 0, 0, 0, 0
Data "button", "style2", 20, 70, 100, 20, "Time Trial", 0, 0, 0, 0, 0, 0
Data "button", "style3", 20, 100, 100, 20, "Relay", 0, 0, 0, 0, 0, 0
Data "button", "info1", 140, 40, 16, 20, "i", 0, 0, 0, 0, 0, 0
Data "button", "info2", 140, 70, 16, 20, "i", 0, 0, 0, 0, 0, 0
Data "button", "info3", 140, 100, 16, 20, "i", 0, 0, 0, 0, 0, 0
Data "button", "options.exit", 285, 210, 100, 20, "Exit", 0, 0, 0, 0, 0, 0
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

.menu_bestscores
Data "window", "scoreswindow", 220, 90, 398, 260, "Flurrow - Best Scores", 5, 0, 0, 0, 0, 0
Data "button", "scores.exit", 285, 210, 100, 20, "Exit", 0, 0, 0, 0, 0, 0
Data "label", "", 4, 8, 0, 0, "Your Best Scores are shown below", 1, 1, 0, 255, 255, 255
Data "label", "", 4, 30, 0, 0, "Name                           Best Score             Last Score         Delivered", 1, 1, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

; The Player menus (always at 220, 90); their picture buttons are made from the archive.
.menu_player1
Data "window", "playermenu1", 220, 90, 398, 260, "Flurrow - Player Menu", 5, 0, 0, 0, 0, 0
Data "label", "", 10, 10, 0, 0, "Select who will be Player 1 - click on a picture", 1, 1, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

.menu_player2
Data "window", "playermenu2", 220, 90, 398, 260, "Flurrow - Player  Menu", 5, 0, 0, 0, 0, 0
Data "label", "", 10, 10, 0, 0, "Select who will be Player 2 - click on a picture", 1, 1, 0, 255, 255, 255
Data "end", "", 0, 0, 0, 0, "", 0, 0, 0, 0, 0, 0

; The styles: style, carry limit, players, timed, the style label, then the four lines
; its "i" button shows.
.menu_styles
Data 1, 6, 2, 0, "Team Play - two player action."
Data "Team Play - no time limit.", "This is a two player game where you must beat your opponent"
Data "to deliver the most parcels during the game.  You may carry ", "up to 6 parcels at a time.  Parcels are randomly placed in the world."
Data 2, 6, 1, 1, "Time Trial - one player - timed."
Data "Time Trial  - a timed event.", "This is a one player game where you must deliver as many"
Data "parcels as you can in the time given.  You may carry up to 6", "parcels at once.  Parcels are randomly placed in the world."
Data 3, 1, 2, 0, "Relay - two player - one parcel each."
Data "Relay - no time limit.", "This is a two player game where you must deliver as many"
Data "parcels as possible - carrying only one parcel at a time!", "The parcels are randomly placed in the world."

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [QT-OPTION]...
  or:  %1 --print [OPTION]...
  or:  %1 --help | --version
Write coloured scroll bar styles for web pages.
</source>
        <translation>Utilisation : %1 [OPTION-QT]...
  ou :  %1 --print [OPTION]...
  ou :  %1 --help | --version
Écrit des styles de barres de défilement colorées pour les pages web.
</translation>
    </message>
    <message>
        <source>Without options, or with only Qt&apos;s own options for graphical programs (such
as -platform, -display or -style), opens the window of %1.
</source>
        <translation>Sans option, ou avec les seules options de Qt pour les programmes
graphiques (comme -platform, -display ou -style), %1
ouvre sa fenêtre.
</translation>
    </message>
    <message>
        <source>      --print               write the style text to standard output (CR LF
                              line ends) and exit; opens no window and needs
                              no display
      --type=TYPE           scroll bar look: basic (the default), flat or
                              shadow
      --scrollbar=COLOR     scrollbar colour (default: the button face colour)
      --arrow=COLOR         arrow colour (default: black)
      --border=COLOR        border colour (default: the button shadow colour)
      --background=COLOR    background colour: the track, with --modern
                              (default: the scroll bar colour)
</source>
        <translation>      --print               écrire le texte de style sur la sortie standard
                              (fins de ligne CR LF) et quitter ; n&apos;ouvre
                              aucune fenêtre et n&apos;a besoin d&apos;aucun écran
      --type=TYPE           aspect de la barre : basic (par défaut), flat ou
                              shadow
      --scrollbar=COLOR     couleur de la barre (par défaut : celle des
                              boutons)
      --arrow=COLOR         couleur des flèches (par défaut : noir)
      --border=COLOR        couleur de la bordure (par défaut : l&apos;ombre des
                              boutons)
      --background=COLOR    couleur de fond : la piste, avec --modern
                              (par défaut : la couleur de la barre)
</translation>
    </message>
    <message>
        <source>      --palette=PALETTE     where the default colours come from: desktop (the
                              palette a window gets on this desktop, as the
                              window; the default) or classic (the classic
                              Windows colours, the same everywhere)
  -h, --help                display this help and exit
  -v, --version             output version information and exit
</source>
        <translation>      --palette=PALETTE     d&apos;où viennent les couleurs par défaut : desktop
                              (la palette qu&apos;une fenêtre reçoit sur ce bureau,
                              comme la fenêtre ; par défaut) ou classic (les
                              couleurs classiques de Windows, partout les
                              mêmes)
  -h, --help                afficher cette aide et quitter
  -v, --version             afficher les informations de version et quitter
</translation>
    </message>
    <message>
        <source>COLOR is #RRGGBB, RRGGBB or #RGB, in hexadecimal digits of either case.
</source>
        <translation>COLOR s&apos;écrit #RRGGBB, RRGGBB ou #RGB, en chiffres hexadécimaux majuscules
ou minuscules.
</translation>
    </message>
    <message>
        <source>Exit status:
 0  if OK,
 1  if the output could not be written or the window could not start,
 2  if an option or a value is wrong,
 3  if --contrast found a ratio below 3:1 (the text is still written).
</source>
        <translation>Code de retour :
 0  si tout va bien,
 1  si la sortie n&apos;a pas pu être écrite ou si la fenêtre n&apos;a pas pu
    s&apos;ouvrir,
 2  si une option ou une valeur est incorrecte,
 3  si --contrast a trouvé un rapport inférieur à 3:1 (le texte est tout de
    même écrit).
</translation>
    </message>
    <message>
        <source>      --modern              add the rules today&apos;s browsers apply, as the
                              &quot;Modern CSS&quot; box does: the scrollbar colour on
                              the background colour
      --classic             with --modern, as the &quot;Classic 3-D&quot; box does:
                              the classic 3-D bar in the chosen colours for
                              browsers with ::-webkit-scrollbar, the two
                              colours for the others
      --width=WIDTH         with --modern: the bar&apos;s width, auto (the
                              default), thin or none (hidden, still scrolls)
      --radius=N            with --modern, not --classic: the thumb&apos;s corner
                              radius in pixels, 0 (the default) to 8
      --hover=COLOR         with --modern: the thumb&apos;s colour under the pointer
                              (and the buttons&apos;, with --classic); by default
                              the browser&apos;s own
      --pressed=COLOR       with --modern: the same while held
                              (a radius, hover or pressed colour leaves
                              scrollbar-color to Firefox alone, so that
                              Chromium, Edge and Safari draw the
                              ::-webkit-scrollbar bar that carries it)
      --scope=SCOPE         with --modern: what the rules style: html (the
                              page&apos;s own bars and, as elements inherit the
                              colours, every scrolling element in it; the
                              default), viewport (the page&apos;s own bars only),
                              all (every scrolling element) or .CLASS (the
                              elements of that class)
      --contrast            with --modern: also write the WCAG contrast ratio
                              of the scrollbar colour on the background colour
                              (and of --hover and --pressed) to standard
                              error; exit with 3 when one is below 3:1
</source>
        <translation>      --modern              ajouter les règles qu&apos;appliquent les navigateurs
                              actuels, comme la case « CSS actuel » : la
                              couleur de la barre sur la couleur de fond
      --classic             avec --modern, comme la case « Relief 3D » :
                              la barre 3D classique aux couleurs choisies
                              pour les navigateurs qui ont
                              ::-webkit-scrollbar, les deux couleurs pour
                              les autres
      --width=WIDTH         avec --modern : la largeur de la barre, auto (par
                              défaut), thin ou none (cachée, la page défile
                              encore)
      --radius=N            avec --modern, sans --classic : le rayon des
                              coins du curseur en pixels, de 0 (par défaut)
                              à 8
      --hover=COLOR         avec --modern : la couleur du curseur sous le
                              pointeur (et des boutons, avec --classic) ;
                              par défaut celle du navigateur
      --pressed=COLOR       avec --modern : de même quand il est maintenu
                              (un rayon, une couleur de survol ou d&apos;appui
                              laisse scrollbar-color au seul Firefox, pour
                              que Chromium, Edge et Safari dessinent la
                              barre ::-webkit-scrollbar qui la porte)
      --scope=SCOPE         avec --modern : ce que les règles stylent : html
                              (les barres de la page elle-même et, comme les
                              éléments héritent des couleurs, tout élément
                              défilant qu&apos;elle contient ; par défaut),
                              viewport (les barres de la page seules), all
                              (tout élément défilant) ou .CLASS (les éléments
                              de cette classe)
      --contrast            avec --modern : écrire aussi sur la sortie
                              d&apos;erreur le rapport de contraste WCAG de la
                              couleur de la barre sur la couleur de fond (et
                              de --hover et --pressed) ; quitter avec 3 si
                              l&apos;un est inférieur à 3:1
</translation>
    </message>
</context>
<context>
    <name>SystemColors</name>
    <message>
        <source>Scroll Bar</source>
        <translation>Barre de défilement</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Barre de titre active</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Barre de titre inactive</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Cadre de fenêtre</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texte de menu</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texte de fenêtre</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texte de barre de titre</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Bordure active</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Bordure inactive</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Espace de travail de l&apos;application</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texte sélectionné</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Face de bouton</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Ombre de bouton</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texte grisé</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texte de bouton</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texte de barre de titre inactive</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Éclairage de bouton</translation>
    </message>
    <message>
        <source>3-D Dark Shadow</source>
        <translation>Ombre foncée 3D</translation>
    </message>
    <message>
        <source>3-D Light</source>
        <translation>Lumière 3D</translation>
    </message>
    <message>
        <source>Tooltip Text</source>
        <translation>Texte d&apos;info-bulle</translation>
    </message>
    <message>
        <source>Tooltip Background</source>
        <translation>Fond d&apos;info-bulle</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>TFrmRUDAROvivCopy</name>
    <message>
        <source>Orvalle Free Lumivane HTML Code</source>
        <translation>Orvalle Free Lumivane – code HTML</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier le code</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>HTML code</source>
        <translation>Code HTML</translation>
    </message>
    <message>
        <source>Button bar</source>
        <translation>Barre de boutons</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>The HTML code is on the clipboard.</source>
        <translation>Le code HTML est dans le presse-papiers.</translation>
    </message>
</context>
<context>
    <name>TfrmLumivane</name>
    <message>
        <source>Scrollbar Type:</source>
        <translation>Type de barre :</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombré</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Voir le code</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Modern CSS</source>
        <translation>CSS actuel</translation>
    </message>
    <message>
        <source>Also write the standard scrollbar-color rule that today&apos;s browsers apply</source>
        <translation>Écrire aussi la règle standard scrollbar-color qu&apos;appliquent les navigateurs actuels</translation>
    </message>
    <message>
        <source>Classic 3-D</source>
        <translation>Relief 3D</translation>
    </message>
    <message>
        <source>Draw the classic 3-D scroll bar of the preview in browsers that have the ::-webkit-scrollbar rules</source>
        <translation>Dessiner la barre 3D classique de l&apos;aperçu dans les navigateurs qui ont les règles ::-webkit-scrollbar</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Options...</translation>
    </message>
    <message>
        <source>Width, thumb radius, hover and pressed colours, where the rules apply and their contrast</source>
        <translation>Largeur, rayon du curseur, couleurs au survol et à l&apos;appui, où s&apos;appliquent les règles et leur contraste</translation>
    </message>
    <message>
        <source>Modern CSS options</source>
        <translation>Options du CSS actuel</translation>
    </message>
    <message>
        <source>Scrollbar Color</source>
        <translation>Couleur de barre</translation>
    </message>
    <message>
        <source>More Colors</source>
        <translation>Autres couleurs</translation>
    </message>
    <message>
        <source>Arrow Color</source>
        <translation>Couleur des flèches</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Couleur de bordure</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Shadow Color</source>
        <translation>Couleur d&apos;ombre</translation>
    </message>
    <message>
        <source>Preview pane</source>
        <translation>Volet d&apos;aperçu</translation>
    </message>
    <message>
        <source>Scrollbar style</source>
        <translation>Style de la barre de défilement</translation>
    </message>
    <message>
        <source>Scrollbar types</source>
        <translation>Types de barre</translation>
    </message>
</context>
<context>
    <name>TfrmModernOptions</name>
    <message>
        <source>More Colors</source>
        <translation>Autres couleurs</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Leave this colour to the browser</source>
        <translation>Laisser cette couleur au navigateur</translation>
    </message>
    <message>
        <source>below 3:1</source>
        <translation>inférieur à 3:1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Contrast %1:1</source>
        <translation>Contraste %1:1</translation>
    </message>
    <message>
        <source>%1, below 3:1</source>
        <translation>%1, inférieur à 3:1</translation>
    </message>
    <message>
        <source>Modern CSS Options</source>
        <translation>Options du CSS actuel</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>bar width</comment>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Thin</source>
        <comment>bar width</comment>
        <translation>Fine</translation>
    </message>
    <message>
        <source>None</source>
        <comment>bar width</comment>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>The bar&apos;s width: the browser&apos;s own, its thin one, or none (the page still scrolls by wheel and keys)</source>
        <translation>La largeur de la barre : celle du navigateur, sa version fine, ou aucune (la page défile encore à la molette et au clavier)</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>&amp;Largeur</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Thumb radius</source>
        <translation>Rayon du curseur</translation>
    </message>
    <message>
        <source>Rounds the thumb&apos;s corners in browsers that have the ::-webkit-scrollbar rules; the classic 3-D thumb is square</source>
        <translation>Arrondit les coins du curseur dans les navigateurs qui ont les règles ::-webkit-scrollbar ; le curseur 3D classique est carré</translation>
    </message>
    <message>
        <source>Thumb &amp;radius</source>
        <translation>&amp;Rayon du curseur</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>Survol</translation>
    </message>
    <message>
        <source>&amp;Hover Color</source>
        <translation>Couleur au &amp;survol</translation>
    </message>
    <message>
        <source>Automatic hover color</source>
        <translation>Couleur au survol automatique</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour under the pointer</source>
        <translation>La couleur du curseur sous le pointeur</translation>
    </message>
    <message>
        <source>Pressed</source>
        <translation>Appui</translation>
    </message>
    <message>
        <source>&amp;Pressed Color</source>
        <translation>Couleur à l&apos;&amp;appui</translation>
    </message>
    <message>
        <source>Automatic pressed color</source>
        <translation>Couleur à l&apos;appui automatique</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour while it is held</source>
        <translation>La couleur du curseur tant qu&apos;il est maintenu</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Appliquer à</translation>
    </message>
    <message>
        <source>Whole page (htm&amp;l)</source>
        <translation>Page entière (htm&amp;l)</translation>
    </message>
    <message>
        <source>Whole page (html)</source>
        <translation>Page entière (html)</translation>
    </message>
    <message>
        <source>Every scrolling &amp;element (*)</source>
        <translation>Tout &amp;élément défilant (*)</translation>
    </message>
    <message>
        <source>Every scrolling element (*)</source>
        <translation>Tout élément défilant (*)</translation>
    </message>
    <message>
        <source>Style the scroll bars of every element</source>
        <translation>Styler les barres de défilement de tous les éléments</translation>
    </message>
    <message>
        <source>Elements with &amp;class:</source>
        <translation>Éléments de &amp;classe :</translation>
    </message>
    <message>
        <source>Elements with class</source>
        <translation>Éléments de classe</translation>
    </message>
    <message>
        <source>Style the scroll bars of the elements of one class</source>
        <translation>Styler les barres de défilement des éléments d&apos;une classe</translation>
    </message>
    <message>
        <source>Class name</source>
        <translation>Nom de classe</translation>
    </message>
    <message>
        <source>A CSS class name: letters, digits, &apos;-&apos; and &apos;_&apos;, not starting with a digit</source>
        <translation>Un nom de classe CSS : lettres, chiffres, &apos;-&apos; et &apos;_&apos;, sans chiffre au début</translation>
    </message>
    <message>
        <source>Contrast against the track</source>
        <translation>Contraste avec la piste</translation>
    </message>
    <message>
        <source>Scroll-bar parts need 3:1 against their track to be seen (WCAG 1.4.11)</source>
        <translation>Les parties de la barre doivent avoir 3:1 face à leur piste pour être vues (WCAG 1.4.11)</translation>
    </message>
    <message>
        <source>Re&amp;member my choices</source>
        <translation>&amp;Mémoriser mes choix</translation>
    </message>
    <message>
        <source>Remember my choices</source>
        <translation>Mémoriser mes choix</translation>
    </message>
    <message>
        <source>Keep the type, the colours and every option for the next start; unchecked, nothing is stored</source>
        <translation>Garder le type, les couleurs et toutes les options pour le prochain démarrage ; décoché, rien n&apos;est enregistré</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Every option of this window back to its default</source>
        <translation>Remettre toutes les options de cette fenêtre à leur valeur par défaut</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1 : </translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars (the root element) and, since elements inherit the colours, those of every scrolling element in it</source>
        <translation>Styler les barres de défilement de la page elle-même (l&apos;élément racine) et, comme les éléments héritent des couleurs, celles de tout élément défilant qu&apos;elle contient</translation>
    </message>
    <message>
        <source>Page&apos;s &amp;own bars only</source>
        <translation>Barres de la &amp;page seules</translation>
    </message>
    <message>
        <source>Page&apos;s own bars only</source>
        <translation>Barres de la page seules</translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars alone; scrolling elements inside keep the browser&apos;s</source>
        <translation>Styler seulement les barres de défilement de la page elle-même ; les éléments défilants qu&apos;elle contient gardent celles du navigateur</translation>
    </message>
    <message>
        <source>Widths</source>
        <translation>Largeurs</translation>
    </message>
</context>
<context>
    <name>codewindow::CodeMemo</name>
    <message>
        <source>Text area</source>
        <translation>Zone de texte</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontale</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>%1 scroll bar</source>
        <translation>Barre de défilement %1</translation>
    </message>
</context>
<context>
    <name>colorpicker</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Vert olive</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Vert foncé</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Bleu canard foncé</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Bleu foncé</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Gris 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Rouge foncé</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Jaune foncé</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Bleu-gris</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Gris 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Orange clair</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Vert d&apos;eau</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Bleu-vert</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Bleu clair</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Gris 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rose vif</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Or</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Vert vif</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Turquoise</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Prune</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Gris 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Brun clair</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Jaune clair</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Vert clair</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Turquoise clair</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Bleu pâle</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavande</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
</context>
<context>
    <name>colorpicker::ColorPickerPopup</name>
    <message>
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
</context>
<context>
    <name>colorpicker::HexColorField</name>
    <message>
        <source>Hex colour</source>
        <translation>Couleur hexadécimale</translation>
    </message>
    <message>
        <source>Type a colour as #RRGGBB, RRGGBB or #RGB and press Enter</source>
        <translation>Saisir une couleur sous la forme #RRGGBB, RRGGBB ou #RGB et appuyer sur Entrée</translation>
    </message>
    <message>
        <source>Not a colour: type #RRGGBB, RRGGBB or #RGB</source>
        <translation>Ce n&apos;est pas une couleur : saisir #RRGGBB, RRGGBB ou #RGB</translation>
    </message>
</context>
<context>
    <name>htmlview::HtmlView</name>
    <message>
        <source>The page could not be laid out.</source>
        <translation>La page n&apos;a pas pu être mise en page.</translation>
    </message>
    <message>
        <source>This page cannot be displayed.
%1
%2</source>
        <translation>Impossible d&apos;afficher cette page.
%1
%2</translation>
    </message>
    <message>
        <source>Cannot open the page &quot;%1&quot;: the path is not a full path</source>
        <translation>Impossible d&apos;ouvrir la page « %1 » : le chemin n&apos;est pas un chemin complet</translation>
    </message>
    <message>
        <source>The page could not be shown.</source>
        <translation>La page n&apos;a pas pu être affichée.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>The path names a folder, not a file.</source>
        <translation>Le chemin désigne un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>The path names no ordinary file.</source>
        <translation>Le chemin ne désigne pas un fichier ordinaire.</translation>
    </message>
</context>
<context>
    <name>toolkit::Errors</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d&apos;écriture</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Exception inconnue</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.
%4</source>
        <translation>Exception %1 dans le module %2 à %3.
%4</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Erreur d&apos;application</translation>
    </message>
</context>
</TS>

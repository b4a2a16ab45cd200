<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [QT-OPTION]...
  or:  %1 --print [OPTION]...
  or:  %1 --help | --version
Write coloured scroll bar styles for web pages.
</source>
        <translation>Aufruf: %1 [QT-OPTION]...
  oder:  %1 --print [OPTION]...
  oder:  %1 --help | --version
Schreibt farbige Bildlaufleisten-Stile für Webseiten.
</translation>
    </message>
    <message>
        <source>Without options, or with only Qt&apos;s own options for graphical programs (such
as -platform, -display or -style), opens the window of %1.
</source>
        <translation>Ohne Optionen oder nur mit Qts eigenen Optionen für grafische Programme (etwa
-platform, -display oder -style) öffnet %1 sein Fenster.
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
        <translation>      --print               den Stiltext auf die Standardausgabe schreiben
                              (Zeilenenden CR LF) und beenden; öffnet kein
                              Fenster und braucht keine Anzeige
      --type=TYPE           Aussehen der Leiste: basic (Vorgabe), flat oder
                              shadow
      --scrollbar=COLOR     Leistenfarbe (Vorgabe: die Schaltflächenfarbe)
      --arrow=COLOR         Pfeilfarbe (Vorgabe: Schwarz)
      --border=COLOR        Rahmenfarbe (Vorgabe: der Schaltflächenschatten)
      --background=COLOR    Hintergrundfarbe: die Spur, mit --modern
                              (Vorgabe: die Leistenfarbe)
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
        <translation>      --palette=PALETTE     woher die Vorgabefarben kommen: desktop (die
                              Palette, die ein Fenster auf diesem Desktop
                              erhält, wie im Fenster; Vorgabe) oder classic
                              (die klassischen Windows-Farben, überall gleich)
  -h, --help                diese Hilfe anzeigen und beenden
  -v, --version             Versionsinformation ausgeben und beenden
</translation>
    </message>
    <message>
        <source>COLOR is #RRGGBB, RRGGBB or #RGB, in hexadecimal digits of either case.
</source>
        <translation>COLOR ist #RRGGBB, RRGGBB oder #RGB, in Hexadezimalziffern beliebiger
Schreibweise.
</translation>
    </message>
    <message>
        <source>Exit status:
 0  if OK,
 1  if the output could not be written or the window could not start,
 2  if an option or a value is wrong,
 3  if --contrast found a ratio below 3:1 (the text is still written).
</source>
        <translation>Rückgabewert:
 0  wenn OK,
 1  wenn die Ausgabe nicht geschrieben werden konnte oder das Fenster nicht
    starten konnte,
 2  wenn eine Option oder ein Wert falsch ist,
 3  wenn --contrast ein Verhältnis unter 3:1 fand (der Text wird trotzdem
    geschrieben).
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
        <translation>      --modern              die Regeln heutiger Browser hinzufügen, wie es das
                              Feld „Neues CSS“ tut: die Leistenfarbe auf
                              der Hintergrundfarbe
      --classic             mit --modern, wie das Feld „Klassisch 3D“: die
                              klassische 3D-Leiste in den gewählten Farben
                              für Browser mit ::-webkit-scrollbar, die zwei
                              Farben für die anderen
      --width=WIDTH         mit --modern: die Breite der Leiste, auto
                              (Vorgabe), thin oder none (verborgen, scrollt
                              weiter)
      --radius=N            mit --modern, ohne --classic: der Eckenradius
                              des Schiebers in Pixeln, 0 (Vorgabe) bis 8
      --hover=COLOR         mit --modern: die Farbe des Schiebers unter dem
                              Mauszeiger (und die der Knöpfe, mit --classic);
                              sonst die des Browsers
      --pressed=COLOR       mit --modern: dasselbe, solange er gehalten wird
                              (ein Radius, eine Hover- oder Gedrückt-Farbe
                              überlässt scrollbar-color allein Firefox, damit
                              Chromium, Edge und Safari die Leiste aus
                              ::-webkit-scrollbar zeichnen, die sie trägt)
      --scope=SCOPE         mit --modern: was die Regeln gestalten: html (die
                              eigenen Leisten der Seite und, da Elemente die
                              Farben erben, jedes scrollende Element darin;
                              Vorgabe), viewport (nur die eigenen Leisten der
                              Seite), all (jedes scrollende Element) oder
                              .CLASS (die Elemente dieser Klasse)
      --contrast            mit --modern: auch das WCAG-Kontrastverhältnis
                              der Leistenfarbe auf der Hintergrundfarbe (und
                              von --hover und --pressed) auf die
                              Standardfehlerausgabe schreiben; Ende mit 3,
                              wenn eines unter 3:1 liegt
</translation>
    </message>
</context>
<context>
    <name>SystemColors</name>
    <message>
        <source>Scroll Bar</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Aktive Titelleiste</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Fensterrahmen</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Menütext</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Fenstertext</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Titelleistentext</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Aktiver Rahmen</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Inaktiver Rahmen</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Anwendungshintergrund</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Markierter Text</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Schaltflächenschatten</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Abgeblendeter Text</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Text inaktiver Titelleiste</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Schaltflächenlicht</translation>
    </message>
    <message>
        <source>3-D Dark Shadow</source>
        <translation>3D-Schatten dunkel</translation>
    </message>
    <message>
        <source>3-D Light</source>
        <translation>3D-Licht</translation>
    </message>
    <message>
        <source>Tooltip Text</source>
        <translation>QuickInfo-Text</translation>
    </message>
    <message>
        <source>Tooltip Background</source>
        <translation>QuickInfo-Hintergrund</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>TFrmRUDAROvivCopy</name>
    <message>
        <source>Orvalle Free Lumivane HTML Code</source>
        <translation>Orvalle Free Lumivane – HTML-Code</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>In Zwischenablage</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>HTML code</source>
        <translation>HTML-Code</translation>
    </message>
    <message>
        <source>Button bar</source>
        <translation>Schaltflächenleiste</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Schaltflächen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>The HTML code is on the clipboard.</source>
        <translation>Der HTML-Code ist in der Zwischenablage.</translation>
    </message>
</context>
<context>
    <name>TfrmLumivane</name>
    <message>
        <source>Scrollbar Type:</source>
        <translation>Leistentyp:</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Flach</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Code holen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Modern CSS</source>
        <translation>Neues CSS</translation>
    </message>
    <message>
        <source>Also write the standard scrollbar-color rule that today&apos;s browsers apply</source>
        <translation>Auch die Standardregel scrollbar-color schreiben, die heutige Browser anwenden</translation>
    </message>
    <message>
        <source>Classic 3-D</source>
        <translation>Klassisch 3D</translation>
    </message>
    <message>
        <source>Draw the classic 3-D scroll bar of the preview in browsers that have the ::-webkit-scrollbar rules</source>
        <translation>Die klassische 3D-Leiste der Vorschau in Browsern mit den ::-webkit-scrollbar-Regeln zeichnen</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Width, thumb radius, hover and pressed colours, where the rules apply and their contrast</source>
        <translation>Breite, Schieberradius, Farben beim Zeigen und Drücken, wo die Regeln gelten und ihr Kontrast</translation>
    </message>
    <message>
        <source>Modern CSS options</source>
        <translation>Optionen für neues CSS</translation>
    </message>
    <message>
        <source>Scrollbar Color</source>
        <translation>Leistenfarbe</translation>
    </message>
    <message>
        <source>More Colors</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>Arrow Color</source>
        <translation>Pfeilfarbe</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Shadow Color</source>
        <translation>Schattenfarbe</translation>
    </message>
    <message>
        <source>Preview pane</source>
        <translation>Vorschaubereich</translation>
    </message>
    <message>
        <source>Scrollbar style</source>
        <translation>Stil der Bildlaufleiste</translation>
    </message>
    <message>
        <source>Scrollbar types</source>
        <translation>Leistenarten</translation>
    </message>
</context>
<context>
    <name>TfrmModernOptions</name>
    <message>
        <source>More Colors</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Leave this colour to the browser</source>
        <translation>Diese Farbe dem Browser überlassen</translation>
    </message>
    <message>
        <source>below 3:1</source>
        <translation>unter 3:1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Contrast %1:1</source>
        <translation>Kontrast %1:1</translation>
    </message>
    <message>
        <source>%1, below 3:1</source>
        <translation>%1, unter 3:1</translation>
    </message>
    <message>
        <source>Modern CSS Options</source>
        <translation>Optionen für neues CSS</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>bar width</comment>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Thin</source>
        <comment>bar width</comment>
        <translation>Schmal</translation>
    </message>
    <message>
        <source>None</source>
        <comment>bar width</comment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>The bar&apos;s width: the browser&apos;s own, its thin one, or none (the page still scrolls by wheel and keys)</source>
        <translation>Die Breite der Leiste: die des Browsers, seine schmale oder keine (die Seite scrollt weiter mit Rad und Tasten)</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>&amp;Breite</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Thumb radius</source>
        <translation>Schieberradius</translation>
    </message>
    <message>
        <source>Rounds the thumb&apos;s corners in browsers that have the ::-webkit-scrollbar rules; the classic 3-D thumb is square</source>
        <translation>Rundet die Ecken des Schiebers in Browsern mit den ::-webkit-scrollbar-Regeln; der klassische 3D-Schieber ist eckig</translation>
    </message>
    <message>
        <source>Thumb &amp;radius</source>
        <translation>Schieber&amp;radius</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>&amp;Hover Color</source>
        <translation>Farbe beim &amp;Zeigen</translation>
    </message>
    <message>
        <source>Automatic hover color</source>
        <translation>Automatische Farbe beim Zeigen</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour under the pointer</source>
        <translation>Die Farbe des Schiebers unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>Pressed</source>
        <translation>Gedrückt</translation>
    </message>
    <message>
        <source>&amp;Pressed Color</source>
        <translation>Farbe beim &amp;Drücken</translation>
    </message>
    <message>
        <source>Automatic pressed color</source>
        <translation>Automatische Farbe beim Drücken</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour while it is held</source>
        <translation>Die Farbe des Schiebers, solange er gehalten wird</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Anwenden auf</translation>
    </message>
    <message>
        <source>Whole page (htm&amp;l)</source>
        <translation>Ganze Seite (htm&amp;l)</translation>
    </message>
    <message>
        <source>Whole page (html)</source>
        <translation>Ganze Seite (html)</translation>
    </message>
    <message>
        <source>Every scrolling &amp;element (*)</source>
        <translation>Jedes scrollende &amp;Element (*)</translation>
    </message>
    <message>
        <source>Every scrolling element (*)</source>
        <translation>Jedes scrollende Element (*)</translation>
    </message>
    <message>
        <source>Style the scroll bars of every element</source>
        <translation>Die Bildlaufleisten jedes Elements gestalten</translation>
    </message>
    <message>
        <source>Elements with &amp;class:</source>
        <translation>Elemente mit &amp;Klasse:</translation>
    </message>
    <message>
        <source>Elements with class</source>
        <translation>Elemente mit Klasse</translation>
    </message>
    <message>
        <source>Style the scroll bars of the elements of one class</source>
        <translation>Die Bildlaufleisten der Elemente einer Klasse gestalten</translation>
    </message>
    <message>
        <source>Class name</source>
        <translation>Klassenname</translation>
    </message>
    <message>
        <source>A CSS class name: letters, digits, &apos;-&apos; and &apos;_&apos;, not starting with a digit</source>
        <translation>Ein CSS-Klassenname: Buchstaben, Ziffern, &apos;-&apos; und &apos;_&apos;, nicht mit einer Ziffer am Anfang</translation>
    </message>
    <message>
        <source>Contrast against the track</source>
        <translation>Kontrast zur Spur</translation>
    </message>
    <message>
        <source>Scroll-bar parts need 3:1 against their track to be seen (WCAG 1.4.11)</source>
        <translation>Teile der Leiste brauchen 3:1 gegen ihre Spur, um sichtbar zu sein (WCAG 1.4.11)</translation>
    </message>
    <message>
        <source>Re&amp;member my choices</source>
        <translation>Meine Auswahl &amp;merken</translation>
    </message>
    <message>
        <source>Remember my choices</source>
        <translation>Meine Auswahl merken</translation>
    </message>
    <message>
        <source>Keep the type, the colours and every option for the next start; unchecked, nothing is stored</source>
        <translation>Typ, Farben und alle Optionen für den nächsten Start behalten; nicht angekreuzt wird nichts gespeichert</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Every option of this window back to its default</source>
        <translation>Alle Optionen dieses Fensters auf ihre Vorgabe zurücksetzen</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars (the root element) and, since elements inherit the colours, those of every scrolling element in it</source>
        <translation>Die eigenen Bildlaufleisten der Seite gestalten (das Wurzelelement) und, da Elemente die Farben erben, die jedes scrollenden Elements darin</translation>
    </message>
    <message>
        <source>Page&apos;s &amp;own bars only</source>
        <translation>&amp;Nur eigene Leisten der Seite</translation>
    </message>
    <message>
        <source>Page&apos;s own bars only</source>
        <translation>Nur eigene Leisten der Seite</translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars alone; scrolling elements inside keep the browser&apos;s</source>
        <translation>Nur die eigenen Bildlaufleisten der Seite gestalten; scrollende Elemente darin behalten die des Browsers</translation>
    </message>
    <message>
        <source>Widths</source>
        <translation>Breiten</translation>
    </message>
</context>
<context>
    <name>codewindow::CodeMemo</name>
    <message>
        <source>Text area</source>
        <translation>Textbereich</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Waagerecht</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Senkrecht</translation>
    </message>
    <message>
        <source>%1 scroll bar</source>
        <translation>Bildlaufleiste %1</translation>
    </message>
</context>
<context>
    <name>colorpicker</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Olivgrün</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Dunkelgrün</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Dunkelblaugrün</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Dunkelblau</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Grau 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Dunkelrot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Dunkelgelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Blaugrau</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Grau 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Hellorange</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Limette</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Meergrün</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aquamarin</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Hellblau</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Grau 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Leuchtgrün</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Pflaume</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Grau 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Hellbraun</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Hellgelb</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Helltürkis</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Blassblau</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavendel</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
</context>
<context>
    <name>colorpicker::ColorPickerPopup</name>
    <message>
        <source>Colours</source>
        <translation>Farben</translation>
    </message>
</context>
<context>
    <name>colorpicker::HexColorField</name>
    <message>
        <source>Hex colour</source>
        <translation>Hex-Farbe</translation>
    </message>
    <message>
        <source>Type a colour as #RRGGBB, RRGGBB or #RGB and press Enter</source>
        <translation>Eine Farbe als #RRGGBB, RRGGBB oder #RGB eingeben und die Eingabetaste drücken</translation>
    </message>
    <message>
        <source>Not a colour: type #RRGGBB, RRGGBB or #RGB</source>
        <translation>Keine Farbe: #RRGGBB, RRGGBB oder #RGB eingeben</translation>
    </message>
</context>
<context>
    <name>htmlview::HtmlView</name>
    <message>
        <source>The page could not be laid out.</source>
        <translation>Die Seite konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>This page cannot be displayed.
%1
%2</source>
        <translation>Diese Seite kann nicht angezeigt werden.
%1
%2</translation>
    </message>
    <message>
        <source>Cannot open the page &quot;%1&quot;: the path is not a full path</source>
        <translation>Die Seite „%1“ kann nicht geöffnet werden: der Pfad ist kein vollständiger Pfad</translation>
    </message>
    <message>
        <source>The page could not be shown.</source>
        <translation>Die Seite konnte nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>The path names a folder, not a file.</source>
        <translation>Der Pfad nennt einen Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>The path names no ordinary file.</source>
        <translation>Der Pfad nennt keine gewöhnliche Datei.</translation>
    </message>
</context>
<context>
    <name>toolkit::Errors</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Unbekannte Ausnahme</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.
%4</source>
        <translation>Ausnahme %1 im Modul %2 bei %3.
%4</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
</TS>

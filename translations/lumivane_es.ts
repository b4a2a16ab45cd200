<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [QT-OPTION]...
  or:  %1 --print [OPTION]...
  or:  %1 --help | --version
Write coloured scroll bar styles for web pages.
</source>
        <translation>Uso: %1 [OPCIÓN-QT]...
  o:  %1 --print [OPCIÓN]...
  o:  %1 --help | --version
Escribe estilos de barras de desplazamiento de color para páginas web.
</translation>
    </message>
    <message>
        <source>Without options, or with only Qt&apos;s own options for graphical programs (such
as -platform, -display or -style), opens the window of %1.
</source>
        <translation>Sin opciones, o solo con las opciones propias de Qt para programas gráficos
(como -platform, -display o -style), abre la ventana de %1.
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
        <translation>      --print               escribir el texto de estilo en la salida estándar
                              (finales de línea CR LF) y salir; no abre
                              ninguna ventana ni necesita pantalla
      --type=TYPE           aspecto de la barra: basic (por omisión), flat o
                              shadow
      --scrollbar=COLOR     color de la barra (por omisión: el de los botones)
      --arrow=COLOR         color de las flechas (por omisión: negro)
      --border=COLOR        color del borde (por omisión: la sombra de los
                              botones)
      --background=COLOR    color de fondo: la pista, con --modern
                              (por omisión: el color de la barra)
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
        <translation>      --palette=PALETTE     de dónde vienen los colores por omisión: desktop
                              (la paleta que recibe una ventana en este
                              escritorio, como la ventana; por omisión) o
                              classic (los colores clásicos de Windows, los
                              mismos en todas partes)
  -h, --help                mostrar esta ayuda y salir
  -v, --version             mostrar la información de versión y salir
</translation>
    </message>
    <message>
        <source>COLOR is #RRGGBB, RRGGBB or #RGB, in hexadecimal digits of either case.
</source>
        <translation>COLOR es #RRGGBB, RRGGBB o #RGB, en dígitos hexadecimales en mayúsculas o
minúsculas.
</translation>
    </message>
    <message>
        <source>Exit status:
 0  if OK,
 1  if the output could not be written or the window could not start,
 2  if an option or a value is wrong,
 3  if --contrast found a ratio below 3:1 (the text is still written).
</source>
        <translation>Estado de salida:
 0  si todo fue bien,
 1  si no se pudo escribir la salida o no se pudo abrir la ventana,
 2  si una opción o un valor es incorrecto,
 3  si --contrast encontró una relación menor que 3:1 (el texto se escribe
    igualmente).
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
        <translation>      --modern              añadir las reglas que aplican los navegadores
                              actuales, como la casilla «CSS actual»: el
                              color de la barra sobre el color de fondo
      --classic             con --modern, como la casilla «3D clásico»: la
                              barra 3D clásica en los colores elegidos para
                              los navegadores con ::-webkit-scrollbar, los
                              dos colores para los demás
      --width=WIDTH         con --modern: el ancho de la barra, auto (por
                              omisión), thin o none (oculta, aún se
                              desplaza)
      --radius=N            con --modern, sin --classic: el radio de las
                              esquinas del cursor en píxeles, de 0 (por
                              omisión) a 8
      --hover=COLOR         con --modern: el color del cursor bajo el puntero
                              (y el de los botones, con --classic); por
                              omisión el del navegador
      --pressed=COLOR       con --modern: lo mismo mientras se mantiene
                              (un radio, un color al pasar o al pulsar deja
                              scrollbar-color solo a Firefox, para que
                              Chromium, Edge y Safari dibujen la barra
                              ::-webkit-scrollbar que lo lleva)
      --scope=SCOPE         con --modern: a qué se aplican las reglas: html
                              (las barras propias de la página y, como los
                              elementos heredan los colores, todo elemento
                              desplazable que contenga; por omisión),
                              viewport (solo las barras propias de la
                              página), all (todo elemento desplazable) o
                              .CLASS (los elementos de esa clase)
      --contrast            con --modern: escribir también en la salida de
                              error la relación de contraste WCAG del color
                              de la barra sobre el color de fondo (y de
                              --hover y --pressed); salir con 3 si alguna es
                              menor que 3:1
</translation>
    </message>
</context>
<context>
    <name>SystemColors</name>
    <message>
        <source>Scroll Bar</source>
        <translation>Barra de desplazamiento</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Active Caption</source>
        <translation>Título activo</translation>
    </message>
    <message>
        <source>Inactive Caption</source>
        <translation>Título inactivo</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Window Frame</source>
        <translation>Marco de ventana</translation>
    </message>
    <message>
        <source>Menu Text</source>
        <translation>Texto de menú</translation>
    </message>
    <message>
        <source>Window Text</source>
        <translation>Texto de ventana</translation>
    </message>
    <message>
        <source>Caption Text</source>
        <translation>Texto de título</translation>
    </message>
    <message>
        <source>Active Border</source>
        <translation>Borde activo</translation>
    </message>
    <message>
        <source>Inactive Border</source>
        <translation>Borde inactivo</translation>
    </message>
    <message>
        <source>Application Workspace</source>
        <translation>Espacio de trabajo de la aplicación</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Resaltado</translation>
    </message>
    <message>
        <source>Highlight Text</source>
        <translation>Texto resaltado</translation>
    </message>
    <message>
        <source>Button Face</source>
        <translation>Cara de botón</translation>
    </message>
    <message>
        <source>Button Shadow</source>
        <translation>Sombra de botón</translation>
    </message>
    <message>
        <source>Gray Text</source>
        <translation>Texto atenuado</translation>
    </message>
    <message>
        <source>Button Text</source>
        <translation>Texto de botón</translation>
    </message>
    <message>
        <source>Inactive Caption Text</source>
        <translation>Texto de título inactivo</translation>
    </message>
    <message>
        <source>Button Highlight</source>
        <translation>Luz de botón</translation>
    </message>
    <message>
        <source>3-D Dark Shadow</source>
        <translation>Sombra oscura 3D</translation>
    </message>
    <message>
        <source>3-D Light</source>
        <translation>Luz 3D</translation>
    </message>
    <message>
        <source>Tooltip Text</source>
        <translation>Texto de sugerencia</translation>
    </message>
    <message>
        <source>Tooltip Background</source>
        <translation>Fondo de sugerencia</translation>
    </message>
</context>
<context>
    <name>TEmbeddedWB</name>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>TFrmRUDAROvivCopy</name>
    <message>
        <source>Orvalle Free Lumivane HTML Code</source>
        <translation>Orvalle Free Lumivane – código HTML</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copiar código</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>HTML code</source>
        <translation>Código HTML</translation>
    </message>
    <message>
        <source>Button bar</source>
        <translation>Barra de botones</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Botones</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>The HTML code is on the clipboard.</source>
        <translation>El código HTML está en el portapapeles.</translation>
    </message>
</context>
<context>
    <name>TfrmLumivane</name>
    <message>
        <source>Scrollbar Type:</source>
        <translation>Tipo de barra:</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básico</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Sombreado</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Ver código</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Modern CSS</source>
        <translation>CSS actual</translation>
    </message>
    <message>
        <source>Also write the standard scrollbar-color rule that today&apos;s browsers apply</source>
        <translation>Escribir también la regla estándar scrollbar-color que aplican los navegadores actuales</translation>
    </message>
    <message>
        <source>Classic 3-D</source>
        <translation>3D clásico</translation>
    </message>
    <message>
        <source>Draw the classic 3-D scroll bar of the preview in browsers that have the ::-webkit-scrollbar rules</source>
        <translation>Dibujar la barra 3D clásica de la vista previa en los navegadores que tienen las reglas ::-webkit-scrollbar</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Opciones...</translation>
    </message>
    <message>
        <source>Width, thumb radius, hover and pressed colours, where the rules apply and their contrast</source>
        <translation>Ancho, radio del cursor, colores al pasar y al pulsar, dónde se aplican las reglas y su contraste</translation>
    </message>
    <message>
        <source>Modern CSS options</source>
        <translation>Opciones de CSS actual</translation>
    </message>
    <message>
        <source>Scrollbar Color</source>
        <translation>Color de barra</translation>
    </message>
    <message>
        <source>More Colors</source>
        <translation>Más colores</translation>
    </message>
    <message>
        <source>Arrow Color</source>
        <translation>Color de flecha</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Color de borde</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Shadow Color</source>
        <translation>Color de sombra</translation>
    </message>
    <message>
        <source>Preview pane</source>
        <translation>Panel de vista previa</translation>
    </message>
    <message>
        <source>Scrollbar style</source>
        <translation>Estilo de la barra de desplazamiento</translation>
    </message>
    <message>
        <source>Scrollbar types</source>
        <translation>Tipos de barra</translation>
    </message>
</context>
<context>
    <name>TfrmModernOptions</name>
    <message>
        <source>More Colors</source>
        <translation>Más colores</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Leave this colour to the browser</source>
        <translation>Dejar este color al navegador</translation>
    </message>
    <message>
        <source>below 3:1</source>
        <translation>menor que 3:1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Contrast %1:1</source>
        <translation>Contraste %1:1</translation>
    </message>
    <message>
        <source>%1, below 3:1</source>
        <translation>%1, menor que 3:1</translation>
    </message>
    <message>
        <source>Modern CSS Options</source>
        <translation>Opciones de CSS actual</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>bar width</comment>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Thin</source>
        <comment>bar width</comment>
        <translation>Fina</translation>
    </message>
    <message>
        <source>None</source>
        <comment>bar width</comment>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>The bar&apos;s width: the browser&apos;s own, its thin one, or none (the page still scrolls by wheel and keys)</source>
        <translation>El ancho de la barra: el del navegador, su versión fina o ninguna (la página aún se desplaza con la rueda y el teclado)</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>A&amp;ncho</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Thumb radius</source>
        <translation>Radio del cursor</translation>
    </message>
    <message>
        <source>Rounds the thumb&apos;s corners in browsers that have the ::-webkit-scrollbar rules; the classic 3-D thumb is square</source>
        <translation>Redondea las esquinas del cursor en los navegadores que tienen las reglas ::-webkit-scrollbar; el cursor 3D clásico es cuadrado</translation>
    </message>
    <message>
        <source>Thumb &amp;radius</source>
        <translation>&amp;Radio del cursor</translation>
    </message>
    <message>
        <source>Hover</source>
        <translation>Al pasar</translation>
    </message>
    <message>
        <source>&amp;Hover Color</source>
        <translation>Color al &amp;pasar</translation>
    </message>
    <message>
        <source>Automatic hover color</source>
        <translation>Color al pasar automático</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour under the pointer</source>
        <translation>El color del cursor bajo el puntero</translation>
    </message>
    <message>
        <source>Pressed</source>
        <translation>Al pulsar</translation>
    </message>
    <message>
        <source>&amp;Pressed Color</source>
        <translation>Color al p&amp;ulsar</translation>
    </message>
    <message>
        <source>Automatic pressed color</source>
        <translation>Color al pulsar automático</translation>
    </message>
    <message>
        <source>The thumb&apos;s colour while it is held</source>
        <translation>El color del cursor mientras se mantiene pulsado</translation>
    </message>
    <message>
        <source>Apply to</source>
        <translation>Aplicar a</translation>
    </message>
    <message>
        <source>Whole page (htm&amp;l)</source>
        <translation>Página entera (htm&amp;l)</translation>
    </message>
    <message>
        <source>Whole page (html)</source>
        <translation>Página entera (html)</translation>
    </message>
    <message>
        <source>Every scrolling &amp;element (*)</source>
        <translation>Todo &amp;elemento desplazable (*)</translation>
    </message>
    <message>
        <source>Every scrolling element (*)</source>
        <translation>Todo elemento desplazable (*)</translation>
    </message>
    <message>
        <source>Style the scroll bars of every element</source>
        <translation>Dar estilo a las barras de desplazamiento de todos los elementos</translation>
    </message>
    <message>
        <source>Elements with &amp;class:</source>
        <translation>Elementos con &amp;clase:</translation>
    </message>
    <message>
        <source>Elements with class</source>
        <translation>Elementos con clase</translation>
    </message>
    <message>
        <source>Style the scroll bars of the elements of one class</source>
        <translation>Dar estilo a las barras de desplazamiento de los elementos de una clase</translation>
    </message>
    <message>
        <source>Class name</source>
        <translation>Nombre de clase</translation>
    </message>
    <message>
        <source>A CSS class name: letters, digits, &apos;-&apos; and &apos;_&apos;, not starting with a digit</source>
        <translation>Un nombre de clase CSS: letras, dígitos, &apos;-&apos; y &apos;_&apos;, sin empezar por un dígito</translation>
    </message>
    <message>
        <source>Contrast against the track</source>
        <translation>Contraste con la pista</translation>
    </message>
    <message>
        <source>Scroll-bar parts need 3:1 against their track to be seen (WCAG 1.4.11)</source>
        <translation>Las partes de la barra necesitan 3:1 frente a su pista para verse (WCAG 1.4.11)</translation>
    </message>
    <message>
        <source>Re&amp;member my choices</source>
        <translation>&amp;Recordar mis opciones</translation>
    </message>
    <message>
        <source>Remember my choices</source>
        <translation>Recordar mis opciones</translation>
    </message>
    <message>
        <source>Keep the type, the colours and every option for the next start; unchecked, nothing is stored</source>
        <translation>Conservar el tipo, los colores y todas las opciones para el próximo inicio; sin marcar, no se guarda nada</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Every option of this window back to its default</source>
        <translation>Devolver todas las opciones de esta ventana a su valor por omisión</translation>
    </message>
    <message>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars (the root element) and, since elements inherit the colours, those of every scrolling element in it</source>
        <translation>Dar estilo a las barras de desplazamiento propias de la página (el elemento raíz) y, como los elementos heredan los colores, a las de todo elemento desplazable que contenga</translation>
    </message>
    <message>
        <source>Page&apos;s &amp;own bars only</source>
        <translation>&amp;Solo las barras de la página</translation>
    </message>
    <message>
        <source>Page&apos;s own bars only</source>
        <translation>Solo las barras de la página</translation>
    </message>
    <message>
        <source>Style the page&apos;s own scroll bars alone; scrolling elements inside keep the browser&apos;s</source>
        <translation>Dar estilo solo a las barras de desplazamiento propias de la página; los elementos desplazables que contiene conservan las del navegador</translation>
    </message>
    <message>
        <source>Widths</source>
        <translation>Anchos</translation>
    </message>
</context>
<context>
    <name>codewindow::CodeMemo</name>
    <message>
        <source>Text area</source>
        <translation>Área de texto</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>%1 scroll bar</source>
        <translation>Barra de desplazamiento %1</translation>
    </message>
</context>
<context>
    <name>colorpicker</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrón</translation>
    </message>
    <message>
        <source>Olive Green</source>
        <translation>Verde oliva</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Verde oscuro</translation>
    </message>
    <message>
        <source>Dark Teal</source>
        <translation>Verde azulado oscuro</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Azul oscuro</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Índigo</translation>
    </message>
    <message>
        <source>Gray-80%</source>
        <translation>Gris 80 %</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Rojo oscuro</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Amarillo oscuro</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Blue-Gray</source>
        <translation>Azul grisáceo</translation>
    </message>
    <message>
        <source>Gray-50%</source>
        <translation>Gris 50 %</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Light Orange</source>
        <translation>Naranja claro</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Sea Green</source>
        <translation>Verde mar</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Aguamarina</translation>
    </message>
    <message>
        <source>Light Blue</source>
        <translation>Azul claro</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violeta</translation>
    </message>
    <message>
        <source>Gray-40%</source>
        <translation>Gris 40 %</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa fuerte</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Oro</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Bright Green</source>
        <translation>Verde brillante</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Turquesa</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Ciruela</translation>
    </message>
    <message>
        <source>Gray-25%</source>
        <translation>Gris 25 %</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Canela</translation>
    </message>
    <message>
        <source>Light Yellow</source>
        <translation>Amarillo claro</translation>
    </message>
    <message>
        <source>Light Green</source>
        <translation>Verde claro</translation>
    </message>
    <message>
        <source>Light Turquoise</source>
        <translation>Turquesa claro</translation>
    </message>
    <message>
        <source>Pale Blue</source>
        <translation>Azul pálido</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
</context>
<context>
    <name>colorpicker::ColorPickerPopup</name>
    <message>
        <source>Colours</source>
        <translation>Colores</translation>
    </message>
</context>
<context>
    <name>colorpicker::HexColorField</name>
    <message>
        <source>Hex colour</source>
        <translation>Color hexadecimal</translation>
    </message>
    <message>
        <source>Type a colour as #RRGGBB, RRGGBB or #RGB and press Enter</source>
        <translation>Escriba un color como #RRGGBB, RRGGBB o #RGB y pulse Intro</translation>
    </message>
    <message>
        <source>Not a colour: type #RRGGBB, RRGGBB or #RGB</source>
        <translation>No es un color: escriba #RRGGBB, RRGGBB o #RGB</translation>
    </message>
</context>
<context>
    <name>htmlview::HtmlView</name>
    <message>
        <source>The page could not be laid out.</source>
        <translation>No se pudo maquetar la página.</translation>
    </message>
    <message>
        <source>This page cannot be displayed.
%1
%2</source>
        <translation>No se puede mostrar esta página.
%1
%2</translation>
    </message>
    <message>
        <source>Cannot open the page &quot;%1&quot;: the path is not a full path</source>
        <translation>No se puede abrir la página «%1»: la ruta no es una ruta completa</translation>
    </message>
    <message>
        <source>The page could not be shown.</source>
        <translation>No se pudo mostrar la página.</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
    <message>
        <source>The path names a folder, not a file.</source>
        <translation>La ruta indica una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>The path names no ordinary file.</source>
        <translation>La ruta no indica un archivo normal.</translation>
    </message>
</context>
<context>
    <name>toolkit::Errors</name>
    <message>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation>Excepción desconocida</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.
%4</source>
        <translation>Excepción %1 en el módulo %2 en %3.
%4</translation>
    </message>
    <message>
        <source>Application Error</source>
        <translation>Error de aplicación</translation>
    </message>
</context>
</TS>

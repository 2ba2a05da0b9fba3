<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CIGLWidget</name>
    <message>
        <source>The view has no OpenGL context yet.</source>
        <translation>Die Ansicht hat noch keinen OpenGL-Kontext.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 erwartet eine ganze Zahl von %2 bis %3, nicht „%4“.</translation>
    </message>
    <message>
        <source>--export-size takes millimetres from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--export-size erwartet Millimeter von %1 bis %2, nicht „%3“.</translation>
    </message>
    <message>
        <source>--size takes WIDTHxHEIGHT in pixels, each 1 to %1, not &quot;%2&quot;.</source>
        <translation>--size erwartet BREITExHÖHE in Pixeln, jeweils 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>One model file at most, not %1.</source>
        <translation>Höchstens eine Modelldatei, nicht %1.</translation>
    </message>
    <message>
        <source>--export and --snapshot are two different runs: give one.</source>
        <translation>--export und --snapshot sind zwei verschiedene Läufe: Geben Sie nur eines an.</translation>
    </message>
    <message>
        <source>--size is for --snapshot.</source>
        <translation>--size gilt nur zusammen mit --snapshot.</translation>
    </message>
    <message>
        <source>--snapshot writes .png, .jpg, .jpeg or .bmp files, not &quot;%1&quot;.</source>
        <translation>--snapshot schreibt .png-, .jpg-, .jpeg- oder .bmp-Dateien, nicht „%1“.</translation>
    </message>
    <message>
        <source>--%1 is for --export.</source>
        <translation>--%1 gilt nur zusammen mit --export.</translation>
    </message>
    <message>
        <source>--export writes the ring alone and takes no model file.</source>
        <translation>--export schreibt nur den Ring und nimmt keine Modelldatei an.</translation>
    </message>
    <message>
        <source>--%1 is given more than once: give it once.</source>
        <translation>--%1 ist mehr als einmal angegeben: bitte nur einmal angeben.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>--export-format %1 writes .%2 files, not &quot;%3&quot;.</source>
        <translation>--export-format %1 schreibt .%2-Dateien, nicht „%3“.</translation>
    </message>
    <message>
        <source>--%1 is for the window and --snapshot, not --export.</source>
        <translation>--%1 gilt für das Fenster und --snapshot, nicht für --export.</translation>
    </message>
    <message>
        <source>--export-format takes %1, not &quot;%2&quot;.</source>
        <translation>--export-format nimmt %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--export writes %1 files, not &quot;%2&quot;.</source>
        <translation>--export schreibt Dateien mit der Endung %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not text in the system&apos;s encoding; rename the file.</source>
        <translation>Der Name „%1“ enthält Bytes, die in der Zeichenkodierung des Systems kein Text sind; benennen Sie die Datei um.</translation>
    </message>
    <message>
        <source>--info tells of the model file it names and takes no other.</source>
        <translation>--info beschreibt die Modelldatei, die es nennt, und nimmt keine weitere.</translation>
    </message>
    <message>
        <source>--%1 is not for --info.</source>
        <translation>--%1 ist nicht für --info.</translation>
    </message>
    <message>
        <source>Usage: sarvell [options] [MODEL]
       sarvell --snapshot FILE [--size WxH] [--sides N] [--twist N]
               [--frame-model] [--hide-ring] [view options] [MODEL]
       sarvell --export FILE [--sides N] [--twist N] [--export-size MM]
               [--export-steps N] [--export-format FORMAT]
       sarvell --info MODEL
A viewer of a twisted ring with an animated 3D model inside it.

Arguments:
  MODEL               a model to play in the ring, fitted into its hole, told
                      by its suffix, else by its content:
                      %18

Options:
  -h, --help          show this text and end
  -v, --version       show the version and end
  --sides N           the ring&apos;s profile has N sides, %1 to %2 (%3)
  --twist N           it turns by N sides round the ring, %4 to %5 (%6)
  --frame-model       move the camera so that the model fills the view
  --hide-ring         show the model alone, without the ring
  --animation N       play the model&apos;s Nth animation, counted from 1 as
                      View &gt; Animation lists them (1)
  --verbose           with a model refused, say also what its reader&apos;s
                      library said of it

View, in the window and --snapshot alike:
%19
Snapshot, export and information, with no window and no display needed:
  --snapshot FILE     draw the window&apos;s first frame to FILE and end;
                      .png, .jpg or .bmp
  --size WxH          its size in pixels, each side 1 to %7 (%8x%9)
  --export FILE       write the ring as a closed solid to FILE and end;
                      %10 (binary STL and PLY); it lies
                      flat, its axis along z, on z = 0
  --export-size MM    the width it stands on in millimetres, %11 to %12 (%13)
  --export-steps N    steps of the sweep round the ring, %14 to %15 (%16)
  --export-format F   %17 (by FILE&apos;s suffix; .stl
                      is binary unless ascii-stl is given)
  --info MODEL        print what MODEL holds as one JSON object and end:
                      its format, meshes, faces, vertices, materials,
                      texture maps, animations and box
</source>
        <translation>Aufruf: sarvell [Optionen] [MODELL]
        sarvell --snapshot DATEI [--size BxH] [--sides N] [--twist N]
                [--frame-model] [--hide-ring] [Ansichtsoptionen] [MODELL]
        sarvell --export DATEI [--sides N] [--twist N] [--export-size MM]
                [--export-steps N] [--export-format FORMAT]
        sarvell --info MODELL
Zeigt einen verdrehten Ring mit einem animierten 3D-Modell darin.

Argumente:
  MODELL              ein Modell, das im Ring abgespielt wird, in sein Loch
                      eingepasst, erkannt an seiner Endung, sonst an seinem
                      Inhalt:
                      %18

Optionen:
  -h, --help          diesen Text anzeigen und beenden
  -v, --version       die Version anzeigen und beenden
  --sides N           der Querschnitt des Rings hat N Seiten, %1 bis %2 (%3)
  --twist N           er dreht sich einmal um den Ring um N Seiten weiter,
                      %4 bis %5 (%6)
  --frame-model       die Kamera so bewegen, dass das Modell die Ansicht füllt
  --hide-ring         das Modell allein zeigen, ohne den Ring
  --animation N       die N-te Animation des Modells abspielen, von 1 an
                      gezählt, wie Ansicht &gt; Animation sie auflistet (1)
  --verbose           bei einem abgelehnten Modell auch sagen, was die Bibliothek
                      seines Lesers darüber sagte

Ansicht, im Fenster und bei --snapshot gleichermaßen:
%19
Schnappschuss, Export und Information, ohne Fenster und ganz ohne Bildschirm:
  --snapshot DATEI    das erste Bild des Fensters in DATEI zeichnen und beenden;
                      .png, .jpg oder .bmp
  --size BxH          seine Größe in Pixeln, jede Seite 1 bis %7 (%8x%9)
  --export DATEI      den Ring als geschlossenen Körper in DATEI schreiben und
                      beenden; %10 (binäres STL und PLY);
                      er liegt flach, seine Achse entlang z, auf z = 0
  --export-size MM    seine Breite auf dem Druckbett in Millimetern, %11 bis %12
                      (%13)
  --export-steps N    Schritte des Umlaufs um den Ring, %14 bis %15 (%16)
  --export-format F   %17 (nach der Endung von DATEI;
                      .stl ist binär, außer wenn ascii-stl angegeben ist)
  --info MODELL       ausgeben, was MODELL enthält, als ein JSON-Objekt, und
                      beenden: Format, Netze, Flächen, Eckpunkte, Materialien,
                      Texturbilder, Animationen und Quader
</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Ring</source>
        <translation>Ring exportieren</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> steps</source>
        <translation> Schritte</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Smoothness:</source>
        <translation>Fein&amp;heit:</translation>
    </message>
    <message>
        <source>Binary STL (*.stl)</source>
        <translation>Binäres STL (*.stl)</translation>
    </message>
    <message>
        <source>ASCII STL (*.stl)</source>
        <translation>ASCII-STL (*.stl)</translation>
    </message>
    <message>
        <source>OBJ with normals and texture coordinates (*.obj)</source>
        <translation>OBJ mit Normalen und Texturkoordinaten (*.obj)</translation>
    </message>
    <message>
        <source>Binary PLY (*.ply)</source>
        <translation>Binäres PLY (*.ply)</translation>
    </message>
    <message>
        <source>&amp;Width on the bed:</source>
        <translation>&amp;Breite auf dem Druckbett:</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
</context>
<context>
    <name>GlRequirements</name>
    <message>
        <source>core profile</source>
        <translation>im Core-Profil</translation>
    </message>
    <message>
        <source>compatibility profile</source>
        <translation>im Kompatibilitätsprofil</translation>
    </message>
    <message>
        <source>No OpenGL context could be created at all.</source>
        <translation>Es ließ sich überhaupt kein OpenGL-Kontext erzeugen.</translation>
    </message>
    <message>
        <source>OpenGL ES has none of the fixed-function calls the view draws with.</source>
        <translation>OpenGL ES hat keinen der Fixed-Function-Aufrufe, mit denen die Ansicht zeichnet.</translation>
    </message>
    <message>
        <source>A core-profile context has none of the fixed-function calls the view draws with.</source>
        <translation>Ein Kontext im Core-Profil hat keinen der Fixed-Function-Aufrufe, mit denen die Ansicht zeichnet.</translation>
    </message>
    <message>
        <source>The fixed-function calls the view draws with fail in this context.</source>
        <translation>Die Fixed-Function-Aufrufe, mit denen die Ansicht zeichnet, schlagen in diesem Kontext fehl.</translation>
    </message>
    <message>
        <source>The context has no framebuffer objects, which the view draws into.</source>
        <translation>Der Kontext hat keine Framebuffer-Objekte, in die die Ansicht zeichnet.</translation>
    </message>
    <message>
        <source>The context has no depth buffer.</source>
        <translation>Der Kontext hat keinen Tiefenpuffer.</translation>
    </message>
    <message>
        <source>desktop OpenGL with its fixed-function calls (a version below 3.2, or a compatibility-profile context of 3.2 or later), framebuffer objects and a depth buffer</source>
        <translation>Desktop-OpenGL mit seinen Fixed-Function-Aufrufen (eine Version unter 3.2 oder ein Kontext im Kompatibilitätsprofil ab 3.2), Framebuffer-Objekte und ein Tiefenpuffer</translation>
    </message>
    <message>
        <source>no OpenGL context</source>
        <translation>kein OpenGL-Kontext</translation>
    </message>
    <message>
        <source>OpenGL ES %1.%2</source>
        <translation>OpenGL ES %1.%2</translation>
    </message>
    <message>
        <source>OpenGL %1.%2</source>
        <translation>OpenGL %1.%2</translation>
    </message>
    <message>
        <source>, a %1-bit depth buffer</source>
        <translation>, ein %1-Bit-Tiefenpuffer</translation>
    </message>
    <message>
        <source>, no depth buffer</source>
        <translation>, kein Tiefenpuffer</translation>
    </message>
    <message>
        <source>, no framebuffer objects</source>
        <translation>, keine Framebuffer-Objekte</translation>
    </message>
    <message>
        <source>, fixed-function calls failing</source>
        <translation>, Fixed-Function-Aufrufe schlagen fehl</translation>
    </message>
    <message>
        <source> (renderer: %1)</source>
        <translation> (Renderer: %1)</translation>
    </message>
    <message>
        <source>Sarvell cannot draw its view with the OpenGL it was given.
%1
It needs %2.
It got %3.</source>
        <translation>Sarvell kann seine Ansicht mit dem bereitgestellten OpenGL nicht zeichnen.
%1
Benötigt: %2.
Vorhanden: %3.</translation>
    </message>
</context>
<context>
    <name>HeadlessCommands</name>
    <message>
        <source>%1: %2: %3
</source>
        <translation>%1: %2: %3
</translation>
    </message>
    <message>
        <source>Could not export ring</source>
        <translation>Der Ring konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>Could not draw snapshot</source>
        <translation>Der Schnappschuss konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>Could not open model</source>
        <translation>Das Modell konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Could not save snapshot</source>
        <translation>Der Schnappschuss konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>  in the words of the reader&apos;s library: %1
</source>
        <translation>  in den Worten der Bibliothek des Lesers: %1
</translation>
    </message>
    <message>
        <source>Could not write model information</source>
        <translation>Die Modellinformationen konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Could not play animation</source>
        <translation>Die Animation konnte nicht abgespielt werden</translation>
    </message>
</context>
<context>
    <name>HeadlessGl</name>
    <message>
        <source>EGL could not be started for drawing without a display.</source>
        <translation>EGL ließ sich zum Zeichnen ohne Bildschirm nicht starten.</translation>
    </message>
    <message>
        <source>EGL here cannot draw desktop OpenGL without a window.</source>
        <translation>EGL kann hier kein Desktop-OpenGL ohne Fenster zeichnen.</translation>
    </message>
    <message>
        <source>EGL could not make a compatibility-profile OpenGL context.</source>
        <translation>EGL konnte keinen OpenGL-Kontext im Kompatibilitätsprofil erzeugen.</translation>
    </message>
    <message>
        <source>EGL could not make its OpenGL context current without a surface.</source>
        <translation>EGL konnte seinen OpenGL-Kontext ohne Oberfläche nicht aktivieren.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Sarvell Help</source>
        <translation>Sarvell-Hilfe</translation>
    </message>
    <message>
        <source>File &amp;rarr; New</source>
        <translation>Datei &amp;rarr; Neu</translation>
    </message>
    <message>
        <source>File &amp;rarr; Open...</source>
        <translation>Datei &amp;rarr; Öffnen...</translation>
    </message>
    <message>
        <source>File &amp;rarr; Recent Models</source>
        <translation>Datei &amp;rarr; Zuletzt geöffnete Modelle</translation>
    </message>
    <message>
        <source>File &amp;rarr; Save</source>
        <translation>Datei &amp;rarr; Speichern</translation>
    </message>
    <message>
        <source>Writes the view to SarvellSnapshot.png in the working folder; the status bar then says where it went.</source>
        <translation>Schreibt die Ansicht in die Datei SarvellSnapshot.png im Arbeitsordner; die Statusleiste sagt danach, wohin.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Save As...</source>
        <translation>Datei &amp;rarr; Speichern unter...</translation>
    </message>
    <message>
        <source>Writes the view to a file you choose, as PNG, JPEG or BMP.</source>
        <translation>Schreibt die Ansicht in eine Datei Ihrer Wahl, als PNG, JPEG oder BMP.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Export Ring...</source>
        <translation>Datei &amp;rarr; Ring exportieren...</translation>
    </message>
    <message>
        <source>File &amp;rarr; Print...</source>
        <translation>Datei &amp;rarr; Drucken...</translation>
    </message>
    <message>
        <source>Prints the frame showing, drawn afresh at the printer&apos;s resolution, as large as the page allows.</source>
        <translation>Druckt das angezeigte Bild, neu gezeichnet in der Auflösung des Druckers, so groß die Seite es erlaubt.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Exit</source>
        <translation>Datei &amp;rarr; Beenden</translation>
    </message>
    <message>
        <source>Closes the window and ends the program.</source>
        <translation>Schließt das Fenster und beendet das Programm.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Play</source>
        <translation>Ansicht &amp;rarr; Abspielen</translation>
    </message>
    <message>
        <source>View &amp;rarr; Step Forward</source>
        <translation>Ansicht &amp;rarr; Einzelbild vor</translation>
    </message>
    <message>
        <source>Pauses on the next frame.</source>
        <translation>Hält beim nächsten Bild an.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Step Back</source>
        <translation>Ansicht &amp;rarr; Einzelbild zurück</translation>
    </message>
    <message>
        <source>Pauses on the frame before.</source>
        <translation>Hält beim vorigen Bild an.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Speed</source>
        <translation>Ansicht &amp;rarr; Geschwindigkeit</translation>
    </message>
    <message>
        <source>Plays at &amp;frac14;&amp;times;, &amp;frac12;&amp;times;, 1&amp;times;, 2&amp;times; or 4&amp;times;.</source>
        <translation>Spielt mit &amp;frac14;&amp;times;, &amp;frac12;&amp;times;, 1&amp;times;, 2&amp;times; oder 4&amp;times; ab.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; Contents...</source>
        <translation>Hilfe &amp;rarr; Inhalt...</translation>
    </message>
    <message>
        <source>This page. Esc or Ctrl+W closes it.</source>
        <translation>Diese Seite. Esc oder Strg+W schließt sie.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; Index...</source>
        <translation>Hilfe &amp;rarr; Stichwortverzeichnis...</translation>
    </message>
    <message>
        <source>The index at the end of this page.</source>
        <translation>Das Stichwortverzeichnis am Ende dieser Seite.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; About</source>
        <translation>Hilfe &amp;rarr; Über</translation>
    </message>
    <message>
        <source>The program&apos;s name and version.</source>
        <translation>Name und Version des Programms.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Bedienelemente</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Dragging</source>
        <translation>Ziehen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Export Ring</source>
        <translation>Ring exportieren</translation>
    </message>
    <message>
        <source>Exported rings</source>
        <translation>Exportierte Ringe</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>OBJ</source>
        <translation>OBJ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>PLY</source>
        <translation>PLY</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Recent Models</source>
        <translation>Zuletzt geöffnete Modelle</translation>
    </message>
    <message>
        <source>Remembered settings</source>
        <translation>Gespeicherte Einstellungen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>SideNum</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Snapshot files</source>
        <translation>Schnappschussdateien</translation>
    </message>
    <message>
        <source>Snapshots without a window</source>
        <translation>Schnappschüsse ohne Fenster</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Step Back</source>
        <translation>Einzelbild zurück</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Einzelbild vor</translation>
    </message>
    <message>
        <source>STL</source>
        <translation>STL</translation>
    </message>
    <message>
        <source>Symbolic links</source>
        <translation>Symbolische Verknüpfungen</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Verdrehung</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Stichwortverzeichnis</translation>
    </message>
    <message>
        <source>
&lt;h2&gt;&lt;a name=&quot;contents&quot;&gt;&lt;/a&gt;Sarvell&lt;/h2&gt;
&lt;p&gt;Sarvell shows a twisted ring: a regular polygon swept once round a circle
while it turns, textured and lit, with an animated model playing inside it.&lt;/p&gt;
</source>
        <translation>
&lt;h2&gt;&lt;a name=&quot;contents&quot;&gt;&lt;/a&gt;Sarvell&lt;/h2&gt;
&lt;p&gt;Sarvell zeigt einen verdrehten Ring: ein regelmäßiges Vieleck, das einmal um
einen Kreis geführt wird und sich dabei dreht, texturiert und beleuchtet, mit
einem animierten Modell, das darin abgespielt wird.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;languages&quot;&gt;&lt;/a&gt;Languages&lt;/h3&gt;
&lt;p&gt;Sarvell speaks English, German and French, as the system&apos;s language
settings (&lt;tt&gt;LANGUAGE&lt;/tt&gt;, &lt;tt&gt;LANG&lt;/tt&gt;) ask, and English otherwise.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;languages&quot;&gt;&lt;/a&gt;Sprachen&lt;/h3&gt;
&lt;p&gt;Sarvell spricht Englisch, Deutsch und Französisch, wie es die
Spracheinstellungen des Systems (&lt;tt&gt;LANGUAGE&lt;/tt&gt;, &lt;tt&gt;LANG&lt;/tt&gt;) verlangen,
und sonst Englisch.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;needs&quot;&gt;&lt;/a&gt;What Sarvell needs&lt;/h3&gt;
&lt;p&gt;A display, and OpenGL with its fixed-function calls: any version below 3.2,
or a compatibility-profile context of 3.2 or later (OpenGL ES and core-profile
contexts will not do), with framebuffer objects and a depth buffer. Mesa&apos;s
software renderer is enough. Without a display Sarvell says so on the terminal
and ends; when the OpenGL it is given will not do, it says what it needs and
what it got, and ends, before its window opens.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;needs&quot;&gt;&lt;/a&gt;Was Sarvell braucht&lt;/h3&gt;
&lt;p&gt;Einen Bildschirm und OpenGL mit seinen Fixed-Function-Aufrufen: eine
beliebige Version unter 3.2 oder einen Kontext im Kompatibilitätsprofil ab 3.2
(OpenGL ES und Kontexte im Core-Profil genügen nicht), mit
Framebuffer-Objekten und einem Tiefenpuffer. Mesas Software-Renderer reicht
aus. Ohne Bildschirm meldet Sarvell das im Terminal und beendet sich; genügt
das bereitgestellte OpenGL nicht, nennt es, was es braucht und was es bekommen
hat, und beendet sich, bevor sich sein Fenster öffnet.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;snapshots&quot;&gt;&lt;/a&gt;Snapshot files&lt;/h3&gt;
&lt;p&gt;Save and Save As write the picture to a new file beside the snapshot and
put it in the snapshot&apos;s place only once it is complete, so a write that fails
half way (a full disk) leaves the previous snapshot as it was.&lt;/p&gt;
&lt;p&gt;In a folder where no new file may be made but the snapshot file itself may
be written, the snapshot is written over in place instead: room for the new
picture is reserved first, so a full disk stops the write before anything
changes, and the previous snapshot is kept in memory and put back should the
write fail half way; if it cannot be put back, the message says the file was
damaged. What is not protected there is a power cut, or the viewer being
killed, during that write: the file is then left damaged.&lt;/p&gt;
&lt;p&gt;Only a regular file is ever replaced: a pipe, device, socket or folder of
that name is left alone and the write is refused as &quot;not a regular file&quot;.
When the snapshot&apos;s name is a symbolic link, the link stays and the file it
points to is replaced.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;snapshots&quot;&gt;&lt;/a&gt;Schnappschussdateien&lt;/h3&gt;
&lt;p&gt;Speichern und Speichern unter schreiben das Bild in eine neue Datei neben dem
Schnappschuss und setzen sie erst an dessen Stelle, wenn sie vollständig ist;
ein Schreiben, das mittendrin scheitert (eine volle Festplatte), lässt den
bisherigen Schnappschuss daher unverändert.&lt;/p&gt;
&lt;p&gt;In einem Ordner, in dem keine neue Datei angelegt, die Schnappschussdatei
selbst aber beschrieben werden darf, wird der Schnappschuss stattdessen an Ort
und Stelle überschrieben: Zuerst wird Platz für das neue Bild reserviert, sodass
eine volle Festplatte das Schreiben aufhält, bevor sich etwas ändert, und der
bisherige Schnappschuss wird im Speicher aufbewahrt und zurückgeschrieben, falls
das Schreiben mittendrin scheitert; lässt er sich nicht zurückschreiben, sagt
die Meldung, dass die Datei beschädigt wurde. Nicht geschützt ist dort ein
Stromausfall oder ein Beenden des Programms während dieses Schreibens: Die Datei
bleibt dann beschädigt.&lt;/p&gt;
&lt;p&gt;Ersetzt wird immer nur eine reguläre Datei: Eine Pipe, ein Gerät, ein Socket
oder ein Ordner dieses Namens bleibt unberührt, und das Schreiben wird als
„keine reguläre Datei“ abgelehnt. Ist der Name des Schnappschusses eine
symbolische Verknüpfung, bleibt die Verknüpfung erhalten, und die Datei, auf die
sie zeigt, wird ersetzt.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;export&quot;&gt;&lt;/a&gt;Exported rings&lt;/h3&gt;
&lt;p&gt;An exported ring is one closed surface with no holes: every corner is shared
by all the faces that meet there, and the ring closes on itself with exactly
the twist asked for (the view rounds it to whole degrees), so a slicer prints
it without repairs. Its faces are the view&apos;s, split into triangles, wound
counter-clockwise seen from outside. It lies flat as a printer&apos;s bed wants it:
its axis along z, its lowest point on z = 0 and its middle on the z axis, and
the larger side of what it stands on is the width asked for. The file is
written as a snapshot is: an existing file is replaced only once the new one
is complete.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;export&quot;&gt;&lt;/a&gt;Exportierte Ringe&lt;/h3&gt;
&lt;p&gt;Ein exportierter Ring ist eine einzige geschlossene Fläche ohne Löcher: Jede
Ecke gehört allen Flächen, die dort zusammentreffen, und der Ring schließt sich
mit genau der gewünschten Verdrehung (die Ansicht rundet sie auf ganze Grad),
sodass ein Slicer ihn ohne Reparaturen druckt. Seine Flächen sind die der
Ansicht, in Dreiecke geteilt und von außen gesehen gegen den Uhrzeigersinn
umlaufen. Er liegt flach, wie ein Druckbett es verlangt: seine Achse entlang z,
sein tiefster Punkt auf z = 0 und seine Mitte auf der z-Achse, und die größere
Seite dessen, worauf er steht, ist die gewünschte Breite. Die Datei wird wie
ein Schnappschuss geschrieben: Eine vorhandene
Datei wird erst ersetzt, wenn die neue vollständig ist.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>View &amp;rarr; Zoom In</source>
        <translation>Ansicht &amp;rarr; Vergrößern</translation>
    </message>
    <message>
        <source>View &amp;rarr; Zoom Out</source>
        <translation>Ansicht &amp;rarr; Verkleinern</translation>
    </message>
    <message>
        <source>Takes the camera further away.</source>
        <translation>Nimmt die Kamera weiter weg.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Reset View</source>
        <translation>Ansicht &amp;rarr; Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>View &amp;rarr; Frame Model</source>
        <translation>Ansicht &amp;rarr; Modell bildfüllend</translation>
    </message>
    <message>
        <source>View &amp;rarr; Show Ring</source>
        <translation>Ansicht &amp;rarr; Ring zeigen</translation>
    </message>
    <message>
        <source>View &amp;rarr; Full Screen</source>
        <translation>Ansicht &amp;rarr; Vollbild</translation>
    </message>
    <message>
        <source>Frame Model</source>
        <translation>Modell bildfüllend</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>Panning</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>Show Ring</source>
        <translation>Ring zeigen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Model formats</source>
        <translation>Modellformate</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;controls&quot;&gt;&lt;/a&gt;Controls&lt;/h3&gt;
&lt;dl&gt;
&lt;dt&gt;&lt;a name=&quot;sidenum&quot;&gt;&lt;/a&gt;&lt;b&gt;SideNum&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;The number of sides of the
ring&apos;s cross-section, %1 to %2. The ring is rebuilt at once.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;twist&quot;&gt;&lt;/a&gt;&lt;b&gt;Twist&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;How many sides&apos; worth the
cross-section turns on its way once round the ring, %3 to %4. The ring is
rebuilt at once.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;dragging&quot;&gt;&lt;/a&gt;&lt;b&gt;Dragging&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Drag in the view with any
mouse button to turn the scene like a trackball: dragging right turns the near
side to the right, dragging down turns it down. Once a click has given the
view the focus, the arrow keys turn it in steps.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;panning&quot;&gt;&lt;/a&gt;&lt;b&gt;Panning&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Hold Shift and drag, with any
button, to move the scene across the view: the point under the cursor stays
under it. Shift and the arrow keys move it in steps.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;zooming&quot;&gt;&lt;/a&gt;&lt;b&gt;Mouse wheel&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Each notch of the wheel
brings the camera nearer (or further) about the point under the cursor; a
touchpad zooms smoothly. The camera stops short of the scene&apos;s centre and at
20 times its first distance.&lt;/dd&gt;
&lt;/dl&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;controls&quot;&gt;&lt;/a&gt;Bedienelemente&lt;/h3&gt;
&lt;dl&gt;
&lt;dt&gt;&lt;a name=&quot;sidenum&quot;&gt;&lt;/a&gt;&lt;b&gt;Seiten&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Die Anzahl der Seiten des
Ringquerschnitts, %1 bis %2. Der Ring wird sofort neu aufgebaut.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;twist&quot;&gt;&lt;/a&gt;&lt;b&gt;Verdrehung&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Um wie viele Seiten sich der
Querschnitt auf seinem Weg einmal um den Ring weiterdreht, %3 bis %4. Der Ring
wird sofort neu aufgebaut.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;dragging&quot;&gt;&lt;/a&gt;&lt;b&gt;Ziehen&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Ziehen Sie mit einer
beliebigen Maustaste in der Ansicht, um die Szene wie mit einem Trackball zu
drehen: Ziehen nach rechts dreht die vordere Seite nach rechts, Ziehen nach
unten dreht sie nach unten. Hat ein Klick der Ansicht den Fokus gegeben,
drehen die Pfeiltasten sie schrittweise.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;panning&quot;&gt;&lt;/a&gt;&lt;b&gt;Verschieben&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Ziehen Sie mit
gedrückter Umschalttaste und einer beliebigen Maustaste, um die Szene in der
Ansicht zu verschieben: der Punkt unter dem Mauszeiger bleibt darunter.
Umschalttaste und Pfeiltasten verschieben sie schrittweise.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;zooming&quot;&gt;&lt;/a&gt;&lt;b&gt;Mausrad&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Jede Raste des Mausrads bringt
die Kamera um den Punkt unter dem Mauszeiger näher heran (oder weiter weg); ein
Touchpad zoomt stufenlos. Die Kamera hält vor der Mitte der Szene und beim
20-Fachen ihres ersten Abstands an.&lt;/dd&gt;
&lt;/dl&gt;
</translation>
    </message>
    <message>
        <source>Back to the start: SideNum %1, Twist %2, the view as it started, the ring shown, the start-up model playing at 1&amp;times;.</source>
        <translation>Zurück zum Anfang: Seiten %1, Verdrehung %2, die Ansicht wie beim Start, der Ring sichtbar, das Startmodell läuft mit 1&amp;times;.</translation>
    </message>
    <message>
        <source>Writes the ring as it is shown, as a closed solid for 3D printing or a modelling program: %1, as wide as you choose in millimetres (%2 to start with) and with %3 to %4 steps round the ring (%5). See &lt;a href=&quot;#export&quot;&gt;Exported rings&lt;/a&gt;.</source>
        <translation>Schreibt den Ring, wie er angezeigt wird, als geschlossenen Körper für den 3D-Druck oder ein Modellierprogramm: %1, so breit, wie Sie es in Millimetern wählen (anfangs %2), und mit %3 bis %4 Schritten um den Ring (%5). Siehe &lt;a href=&quot;#export&quot;&gt;Exportierte Ringe&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>&lt;tt&gt;%1&lt;/tt&gt; for %2</source>
        <translation>&lt;tt&gt;%1&lt;/tt&gt; für %2</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;commandline&quot;&gt;&lt;/a&gt;Command line&lt;/h3&gt;
&lt;p&gt;&lt;tt&gt;sarvell model.3ds&lt;/tt&gt; starts with that model playing, as File &amp;rarr;
Open would open it; &lt;tt&gt;--sides N&lt;/tt&gt; and &lt;tt&gt;--twist N&lt;/tt&gt; start with
another ring.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --snapshot ring.png --size 1920x1080&lt;/tt&gt; draws the first frame
the window would show, at that size (578x367 unless given, up to 8192 a side),
to the file, and ends, with no window and no display needed; the suffix
chooses PNG, JPEG or BMP. &lt;tt&gt;--frame-model&lt;/tt&gt; frames the model to fill the
picture, and &lt;tt&gt;--hide-ring&lt;/tt&gt; leaves the ring out, for the window as
well.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --export ring.stl --sides 5 --twist 2&lt;/tt&gt; writes the ring as a
closed solid and ends, with no display needed. Its format is the one
&lt;tt&gt;--export-format&lt;/tt&gt; names, %1; without it, the first of these that the
file&apos;s suffix takes. &lt;tt&gt;--export-size&lt;/tt&gt; gives the width it stands on in
millimetres and &lt;tt&gt;--export-steps&lt;/tt&gt; the steps round the ring.&lt;/p&gt;
&lt;p&gt;A mistake in an option ends with status 2 and says why; a file that cannot
be written or read, with status 1. &lt;tt&gt;sarvell --help&lt;/tt&gt; lists every
option.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;commandline&quot;&gt;&lt;/a&gt;Befehlszeile&lt;/h3&gt;
&lt;p&gt;&lt;tt&gt;sarvell model.3ds&lt;/tt&gt; startet mit diesem Modell, wie Datei &amp;rarr;
Öffnen es öffnen würde; &lt;tt&gt;--sides N&lt;/tt&gt; und &lt;tt&gt;--twist N&lt;/tt&gt; starten mit
einem anderen Ring.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --snapshot ring.png --size 1920x1080&lt;/tt&gt; zeichnet das erste
Bild, das das Fenster zeigen würde, in dieser Größe (578x367, wenn nicht
angegeben, bis zu 8192 je Seite) in die Datei und beendet sich, ganz ohne
Fenster und ohne Bildschirm; die Endung wählt PNG, JPEG oder BMP. &lt;tt&gt;--frame-model&lt;/tt&gt; lässt das Modell das
Bild füllen, und &lt;tt&gt;--hide-ring&lt;/tt&gt; lässt den Ring weg, auch für das
Fenster.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --export ring.stl --sides 5 --twist 2&lt;/tt&gt; schreibt den Ring als
geschlossenen Körper und beendet sich, ganz ohne Bildschirm. Sein Format ist das,
welches &lt;tt&gt;--export-format&lt;/tt&gt; nennt, %1; ohne diese Option das erste davon,
das die Endung der Datei nimmt. &lt;tt&gt;--export-size&lt;/tt&gt; gibt
die Breite, auf der er steht, in Millimetern an und &lt;tt&gt;--export-steps&lt;/tt&gt; die
Schritte um den Ring.&lt;/p&gt;
&lt;p&gt;Ein Fehler in einer Option endet mit Status 2 und nennt den Grund; eine
Datei, die sich nicht schreiben oder lesen lässt, mit Status 1.
&lt;tt&gt;sarvell --help&lt;/tt&gt; führt alle Optionen auf.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>Opens one of the models opened last, latest first; two of one name show the folders that tell them apart. One that can no longer be opened is taken off once you have been told why. Clear Menu forgets them all.</source>
        <translation>Öffnet eines der zuletzt geöffneten Modelle, das jüngste zuerst; zwei gleichen Namens zeigen die Ordner, die sie unterscheiden. Eines, das sich nicht mehr öffnen lässt, wird entfernt, sobald Ihnen gesagt wurde, warum. Liste leeren vergisst sie alle.</translation>
    </message>
    <message>
        <source>Brings the camera nearer, as a notch of the mouse wheel does about the view&apos;s centre. Ctrl+= does it too, and the keypad&apos;s +.</source>
        <translation>Bringt die Kamera näher heran, wie eine Raste des Mausrads um die Mitte der Ansicht. Strg+= tut es auch, und das + des Ziffernblocks.</translation>
    </message>
    <message>
        <source>Moves the camera, from the direction it looks in, so that the box about the model as it shows now is in the middle of the view and its larger side takes 80&amp;nbsp;% of the view&apos;s smaller side. With the ring hidden, the view shows the model alone.</source>
        <translation>Bewegt die Kamera aus ihrer Blickrichtung so, dass der Quader um das Modell, wie es gerade zu sehen ist, in der Mitte der Ansicht steht und seine größere Seite 80&amp;nbsp;% der kleineren Seite der Ansicht einnimmt. Bei ausgeblendetem Ring zeigt die Ansicht das Modell allein.</translation>
    </message>
    <message>
        <source>Shows the view alone on the whole screen, without the menus, the tool bar, the spin boxes and the status bar; Esc, or this again, brings them back.</source>
        <translation>Zeigt die Ansicht allein auf dem ganzen Bildschirm, ohne Menüs, Werkzeugleiste, Drehfelder und Statusleiste; Esc, oder dieser Befehl noch einmal, bringt sie zurück.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Fit Model into the Ring</source>
        <translation>Ansicht &amp;rarr; Modell in den Ring einpassen</translation>
    </message>
    <message>
        <source>Scales the model to fill the ring&apos;s hole and stands it upright, or puts it back as the start-up model stands, in its file&apos;s own units.</source>
        <translation>Skaliert das Modell so, dass es das Loch des Rings füllt, und stellt es aufrecht, oder stellt es wieder so hin, wie das Startmodell steht, in den Einheiten seiner Datei.</translation>
    </message>
    <message>
        <source>Plays or pauses the model. It plays at 30 frames a second times the speed; the status bar says which frame shows. For a model in which nothing moves, Play, the steps and Speed are not offered.</source>
        <translation>Spielt das Modell ab oder hält es an. Es läuft mit 30 Bildern pro Sekunde mal der Geschwindigkeit; die Statusleiste zeigt, welches Bild zu sehen ist. Für ein Modell, in dem sich nichts bewegt, sind Abspielen, die Einzelschritte und Geschwindigkeit nicht verfügbar.</translation>
    </message>
    <message>
        <source>Fit Model into the Ring</source>
        <translation>Modell in den Ring einpassen</translation>
    </message>
    <message>
        <source>Plays another model inside the ring (%1; see &lt;a href=&quot;#formats&quot;&gt;Model formats&lt;/a&gt;), fitted into its hole and upright, in its own materials and the images of their texture maps, looked for in the model file&apos;s own folder by file name whatever their case (any folder the name gives is left out). A material whose image is not there or cannot be read shows its own colours, and the status bar names those images. A file named on the command line, or dropped on the window, opens the same way.</source>
        <translation>Spielt ein anderes Modell im Ring ab (%1; siehe &lt;a href=&quot;#formats&quot;&gt;Modellformate&lt;/a&gt;), aufrecht in sein Loch eingepasst, in seinen eigenen Materialien und mit den Bildern ihrer Texturen, die im Ordner der Modelldatei nach dem Dateinamen gesucht werden, gleich in welcher Schreibweise (ein Ordner im Namen wird weggelassen). Ein Material, dessen Bild fehlt oder nicht lesbar ist, zeigt seine eigenen Farben, und die Statusleiste nennt diese Bilder. Eine auf der Befehlszeile genannte oder auf das Fenster gezogene Datei wird ebenso geöffnet.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Reload</source>
        <translation>Datei &amp;rarr; Neu laden</translation>
    </message>
    <message>
        <source>Reads the model file open again, the camera kept. A model file that changes on disk is read again by itself once the writing has stopped for half a second; the status bar says so.</source>
        <translation>Liest die geöffnete Modelldatei neu ein, die Kamera bleibt, wie sie ist. Eine Modelldatei, die sich auf der Platte ändert, wird von selbst neu gelesen, sobald das Schreiben eine halbe Sekunde ruht; die Statusleiste sagt es.</translation>
    </message>
    <message>
        <source>Puts the camera back where it started: no turn, no zoom, no pan. The model, the ring and the playing stay. With the ring hidden and a model file open, the model is framed from there, as it was when it opened.</source>
        <translation>Stellt die Kamera zurück, wie sie anfing: ohne Drehung, Zoom oder Verschiebung. Modell, Ring und Wiedergabe bleiben. Bei ausgeblendetem Ring und geöffneter Modelldatei wird das Modell von dort aus bildfüllend gezeigt, wie beim Öffnen.</translation>
    </message>
    <message>
        <source>Shows or hides the ring, remembered for the next start. With the ring hidden, a model opened is framed at once.</source>
        <translation>Zeigt den Ring oder blendet ihn aus; für den nächsten Start gespeichert. Bei ausgeblendetem Ring wird ein geöffnetes Modell sofort bildfüllend gezeigt.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>View options</source>
        <translation>Ansichtsoptionen</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>View &amp;rarr; %1</source>
        <translation>Ansicht &amp;rarr; %1</translation>
    </message>
    <message>
        <source>Remembered.</source>
        <translation>Wird gespeichert.</translation>
    </message>
    <message>
        <source>&lt;p&gt;How the model is shown, in the View menu and on the command line alike, for the window and &lt;tt&gt;--snapshot&lt;/tt&gt;; the keypad&apos;s 1, 3 and 7 look from the front, the right and the top, with Ctrl from the opposite side, and 9 from a corner. Dragging the slider beside the frame counter pauses the model on the frame it shows.&lt;/p&gt;
</source>
        <translation>&lt;p&gt;Wie das Modell gezeigt wird, im Menü Ansicht wie auf der Befehlszeile, für das Fenster und &lt;tt&gt;--snapshot&lt;/tt&gt;; die Tasten 1, 3 und 7 des Ziffernblocks blicken von vorne, von rechts und von oben, mit Strg von der Gegenseite, und 9 von einer Ecke. Das Ziehen des Schiebereglers neben dem Bildzähler hält das Modell bei dem Bild an, das er zeigt.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;settings&quot;&gt;&lt;/a&gt;Remembered settings&lt;/h3&gt;
&lt;p&gt;Sarvell remembers where its window was and how large, the folders its
Open, Save As and Export Ring dialogs were last in, the models opened last
(File &amp;rarr; Recent Models), whether the ring is shown, and the view options
the table above says are remembered. Every start shows SideNum %1 and Twist
%2.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;settings&quot;&gt;&lt;/a&gt;Gespeicherte Einstellungen&lt;/h3&gt;
&lt;p&gt;Sarvell merkt sich, wo sein Fenster war und wie groß es war, die Ordner, in
denen seine Dialoge Öffnen, Speichern unter und Ring exportieren zuletzt waren,
die zuletzt geöffneten Modelle (Datei &amp;rarr; Zuletzt geöffnete Modelle), ob der
Ring gezeigt wird, und die Ansichtsoptionen, die die Tabelle oben als gespeichert
nennt. Jeder Start zeigt Seiten %1 und Verdrehung %2.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>File &amp;rarr; Model Information...</source>
        <translation>Datei &amp;rarr; Modellinformationen...</translation>
    </message>
    <message>
        <source>Shows what the model shown holds: its file and format, its meshes, faces (the triangles drawn), vertices and materials, the texture images found and missing, its animations with their lengths and its box in the file&apos;s own units and axes. &lt;tt&gt;sarvell --info FILE&lt;/tt&gt; prints the same as JSON.</source>
        <translation>Zeigt, was das gezeigte Modell enthält: seine Datei und sein Format, seine Netze, Flächen (die gezeichneten Dreiecke), Eckpunkte und Materialien, die gefundenen und fehlenden Texturbilder, seine Animationen mit ihrer Länge und seinen Quader in den Einheiten und Achsen der Datei. &lt;tt&gt;sarvell --info DATEI&lt;/tt&gt; gibt dasselbe als JSON aus.</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;formats&quot;&gt;&lt;/a&gt;Model formats&lt;/h3&gt;
&lt;p&gt;File &amp;rarr; Open, the command line and a drop take %1 models, told apart
by their suffix in any case; a file of any other suffix, or of none, is read
by what it holds, and one that is no model Sarvell reads is refused saying so.
Their maps are beside the file or held inside it. %2 models are taken as z up,
%3 as y up; %4 say which way is up.&lt;/p&gt;
&lt;p&gt;%5 models are read by a program of their own, &lt;tt&gt;sarvell-reader&lt;/tt&gt;: a
file that makes it crash, run out of memory or write nothing for 20 seconds is
refused with the reason, and the model playing goes on.&lt;/p&gt;
&lt;p&gt;A model&apos;s first animation plays at its own pace. A skinned mesh follows its
joints, each point moved by the joints that weigh on it. Colours given to a
model&apos;s points show, lit, in its materials&apos; colours; points are drawn 3
pixels wide and lines one pixel wide, in their colours. A file the library
finds incomplete shows what it holds, and the status bar says why.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;formats&quot;&gt;&lt;/a&gt;Modellformate&lt;/h3&gt;
&lt;p&gt;Datei &amp;rarr; Öffnen, die Befehlszeile und das Ablegen nehmen Modelle in %1,
unterschieden an ihrer Endung in jeder Schreibweise; eine Datei mit einer
anderen Endung oder ohne eine wird nach ihrem Inhalt gelesen, und eine, die
kein Modell ist, das Sarvell liest, wird mit diesem Grund abgelehnt. Ihre
Texturen liegen neben der Datei oder stecken in ihr. Modelle in %2 gelten als
z oben, in %3 als y oben; %4 sagen selbst, wo oben ist.&lt;/p&gt;
&lt;p&gt;Modelle in %5 liest ein eigenes Programm, &lt;tt&gt;sarvell-reader&lt;/tt&gt;: Eine
Datei, die es abstürzen lässt, seinen Speicher erschöpft oder es 20 Sekunden
lang nichts schreiben lässt, wird mit dem Grund abgelehnt, und das laufende Modell
spielt weiter.&lt;/p&gt;
&lt;p&gt;Die erste Animation eines Modells läuft in ihrem eigenen Tempo. Ein gehäutetes
Netz folgt seinen Gelenken, jeder Punkt bewegt von den Gelenken, die auf ihm
wiegen. Farben, die ein Modell seinen Punkten gibt, zeigen sich beleuchtet in
den Farben seiner Materialien; Punkte werden 3 Pixel breit gezeichnet und Linien
ein Pixel breit, in ihren Farben. Eine Datei, die die Bibliothek unvollständig
findet, zeigt, was sie enthält, und die Statusleiste sagt, warum.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>View &amp;rarr; Animation</source>
        <translation>Ansicht &amp;rarr; Animation wählen</translation>
    </message>
    <message>
        <source>Lists the model&apos;s animations by name when it has more than one; the one chosen plays from its start. &lt;tt&gt;--animation N&lt;/tt&gt; chooses the Nth, counted from 1.</source>
        <translation>Listet die Animationen des Modells nach Namen auf, wenn es mehr als eine hat; die gewählte läuft von ihrem Anfang an. &lt;tt&gt;--animation N&lt;/tt&gt; wählt die N-te, von 1 an gezählt.</translation>
    </message>
</context>
<context>
    <name>ImportFormat</name>
    <message>
        <source>3D models (%1)</source>
        <translation>3D-Modelle (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>3DS models</source>
        <translation>3DS-Modelle</translation>
    </message>
    <message>
        <source>Wavefront OBJ models</source>
        <translation>Wavefront-OBJ-Modelle</translation>
    </message>
    <message>
        <source>STL models</source>
        <translation>STL-Modelle</translation>
    </message>
    <message>
        <source>PLY models</source>
        <translation>PLY-Modelle</translation>
    </message>
    <message>
        <source>glTF models</source>
        <translation>glTF-Modelle</translation>
    </message>
    <message>
        <source>COLLADA models</source>
        <translation>COLLADA-Modelle</translation>
    </message>
    <message>
        <source>FBX models</source>
        <translation>FBX-Modelle</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Frame %1 of %2</source>
        <translation>Bild %1 von %2</translation>
    </message>
    <message>
        <source>Sarvell</source>
        <translation>Sarvell</translation>
    </message>
    <message>
        <source>SideNum</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Verdrehung</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Export Ring</source>
        <translation>Ring exportieren</translation>
    </message>
    <message>
        <source>&amp;Export Ring...</source>
        <translation>Ring &amp;exportieren...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Einzelbild vor</translation>
    </message>
    <message>
        <source>Step &amp;Forward</source>
        <translation>Einzelbild &amp;vor</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Step Back</source>
        <translation>Einzelbild zurück</translation>
    </message>
    <message>
        <source>Step &amp;Back</source>
        <translation>Einzelbild &amp;zurück</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>¼×</source>
        <translation>¼×</translation>
    </message>
    <message>
        <source>½×</source>
        <translation>½×</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>&amp;1×</source>
        <translation>&amp;1×</translation>
    </message>
    <message>
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message>
        <source>&amp;2×</source>
        <translation>&amp;2×</translation>
    </message>
    <message>
        <source>4×</source>
        <translation>4×</translation>
    </message>
    <message>
        <source>&amp;4×</source>
        <translation>&amp;4×</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Inhalt...</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Stichwortverzeichnis</translation>
    </message>
    <message>
        <source>&amp;Index...</source>
        <translation>Stichwort&amp;verzeichnis...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Geschwindigkeit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Open Model</source>
        <translation>Modell öffnen</translation>
    </message>
    <message>
        <source>Could not open model</source>
        <translation>Das Modell konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%1:
%2.</source>
        <translation>%1:
%2.</translation>
    </message>
    <message>
        <source>Could not save snapshot</source>
        <translation>Der Schnappschuss konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Save Snapshot As</source>
        <translation>Schnappschuss speichern unter</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Could not print</source>
        <translation>Drucken nicht möglich</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>About Sarvell</source>
        <translation>Über Sarvell</translation>
    </message>
    <message>
        <source>Could not export ring</source>
        <translation>Der Ring konnte nicht exportiert werden</translation>
    </message>
    <message>
        <source>Exported ring</source>
        <translation>Ring exportiert</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>JPEG image (*.jpg *.jpeg)</source>
        <translation>JPEG-Bild (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>BMP image (*.bmp)</source>
        <translation>BMP-Bild (*.bmp)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Recent Models</source>
        <translation>&amp;Zuletzt geöffnete Modelle</translation>
    </message>
    <message>
        <source>&amp;Clear Menu</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
    <message>
        <source>Sarvell snapshot</source>
        <translation>Sarvell-Schnappschuss</translation>
    </message>
    <message>
        <source>1 texture image not found beside %1: %2</source>
        <translation>1 Texturbild neben %1 nicht gefunden: %2</translation>
    </message>
    <message>
        <source>%1 texture images not found beside %2: %3</source>
        <translation>%1 Texturbilder neben %2 nicht gefunden: %3</translation>
    </message>
    <message>
        <source>1 texture image not readable: %1</source>
        <translation>1 Texturbild nicht lesbar: %1</translation>
    </message>
    <message>
        <source>%1 texture images not readable: %2</source>
        <translation>%1 Texturbilder nicht lesbar: %2</translation>
    </message>
    <message>
        <source>%1 of its texture images left plain: together they would take over %2 MB</source>
        <translation>%1 seiner Texturbilder bleiben ungenutzt: zusammen bräuchten sie über %2 MB</translation>
    </message>
    <message>
        <source>Settings are not remembered: %1 cannot be written.</source>
        <translation>Einstellungen werden nicht gespeichert: %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>it holds nothing to draw</source>
        <translation>sie enthält nichts, was sich zeichnen ließe</translation>
    </message>
    <message>
        <source>Printed to %1</source>
        <translation>Gedruckt in %1</translation>
    </message>
    <message>
        <source>Sent to the printer %1</source>
        <translation>An den Drucker %1 gesendet</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ve&amp;rgrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Ansicht zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Reset View</source>
        <translation>Ansicht zurück&amp;setzen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Frame Model</source>
        <translation>Modell bildfüllend</translation>
    </message>
    <message>
        <source>Fra&amp;me Model</source>
        <translation>Modell bild&amp;füllend</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Show Ring</source>
        <translation>Ring zeigen</translation>
    </message>
    <message>
        <source>Show Rin&amp;g</source>
        <translation>R&amp;ing zeigen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>Vollbil&amp;d</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>%1 — Sarvell</source>
        <translation>%1 — Sarvell</translation>
    </message>
    <message>
        <source>There is no model to frame.</source>
        <translation>Es gibt kein Modell, das die Ansicht füllen könnte.</translation>
    </message>
    <message>
        <source>%1 is not opened: %2 is still being read.</source>
        <translation>%1 wird nicht geöffnet: %2 wird noch gelesen.</translation>
    </message>
    <message>
        <source>%1: the file is cut short, it holds %2 of the %3 bytes it declares; what lies whole before the cut is shown</source>
        <translation>%1: Die Datei ist abgeschnitten, sie enthält %2 der %3 Bytes, die sie angibt; gezeigt wird, was vor dem Schnitt vollständig ist</translation>
    </message>
    <message>
        <source>Nothing in the model shown moves: there is nothing to play.</source>
        <translation>Im gezeigten Modell bewegt sich nichts: Es gibt nichts abzuspielen.</translation>
    </message>
    <message>
        <source>Fit Model into the Ring</source>
        <translation>Modell in den Ring einpassen</translation>
    </message>
    <message>
        <source>Fi&amp;t Model into the Ring</source>
        <translation>&amp;Modell in den Ring einpassen</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a recent model&apos;s name, then its folders</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Scales the model to fill the ring&apos;s hole and stands it upright; unchecked, it stands as the start-up model does, in its file&apos;s own units</source>
        <translation>Skaliert das Modell so, dass es das Loch des Rings füllt, und stellt es aufrecht; ausgeschaltet steht es wie das Startmodell, in den Einheiten seiner Datei</translation>
    </message>
    <message>
        <source>No model is shown: there is nothing to play.</source>
        <translation>Es wird kein Modell gezeigt: Es gibt nichts abzuspielen.</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Sarvell %1&lt;/h3&gt;&lt;p&gt;A viewer of a twisted ring: a regular polygon swept once round a circle while it turns, with an animated 3D model inside it, from a %2 file.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sarvell %1&lt;/h3&gt;&lt;p&gt;Ein Betrachter für einen verdrehten Ring: ein regelmäßiges Vieleck, das einmal um einen Kreis geführt wird und sich dabei dreht, mit einem animierten 3D-Modell darin, aus einer Datei im Format %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Neu &amp;laden</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>No model file is open to read again.</source>
        <translation>Keine Modelldatei ist geöffnet, die neu gelesen werden könnte.</translation>
    </message>
    <message>
        <source>%1 changed on disk and was read again.</source>
        <translation>%1 hat sich auf der Platte geändert und wurde neu gelesen.</translation>
    </message>
    <message>
        <source>Could not read %1 again: %2.</source>
        <translation>%1 konnte nicht neu gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Modellinformationen</translation>
    </message>
    <message>
        <source>Model &amp;Information...</source>
        <translation>Modell&amp;informationen...</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>%1: %2; what it holds is shown</source>
        <translation>%1: %2; was sie enthält, wird gezeigt</translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation>Animation &amp;wählen</translation>
    </message>
    <message>
        <source>Animation %1</source>
        <translation>Animation %1</translation>
    </message>
    <message>
        <source>it has no animation %1, only %2</source>
        <translation>sie hat keine Animation %1, nur %2</translation>
    </message>
</context>
<context>
    <name>ModelInformationDialog</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Animation %1</source>
        <translation>Animation %1</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>read by its content</source>
        <translation>nach ihrem Inhalt gelesen</translation>
    </message>
    <message>
        <source>Meshes</source>
        <translation>Netze</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Flächen</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Eckpunkte</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>Texture images found</source>
        <translation>Gefundene Texturbilder</translation>
    </message>
    <message>
        <source>Texture images missing</source>
        <translation>Fehlende Texturbilder</translation>
    </message>
    <message>
        <source>Texture images not readable</source>
        <translation>Nicht lesbare Texturbilder</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animationen</translation>
    </message>
    <message>
        <source>Box, lowest corner</source>
        <translation>Quader, unterste Ecke</translation>
    </message>
    <message>
        <source>Box, highest corner</source>
        <translation>Quader, oberste Ecke</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Modellinformationen</translation>
    </message>
</context>
<context>
    <name>ModelReason</name>
    <message>
        <source>it is not a 3DS file lib3ds can read</source>
        <translation>sie ist keine 3DS-Datei, die lib3ds lesen kann</translation>
    </message>
    <message>
        <source>it is too short to be a 3DS file</source>
        <translation>sie ist zu kurz für eine 3DS-Datei</translation>
    </message>
    <message>
        <source>it does not begin with a 3DS main chunk</source>
        <translation>sie beginnt nicht mit einem 3DS-Hauptblock</translation>
    </message>
    <message>
        <source>its main chunk is shorter than a chunk header</source>
        <translation>ihr Hauptblock ist kürzer als ein Blockkopf</translation>
    </message>
    <message>
        <source>its main chunk declares %1 bytes, but it holds %2</source>
        <translation>ihr Hauptblock gibt %1 Bytes an, sie enthält aber %2</translation>
    </message>
    <message>
        <source>a gradient at byte %1 holds more than %2 colours of one kind</source>
        <translation>ein Farbverlauf bei Byte %1 enthält mehr als %2 Farben einer Art</translation>
    </message>
    <message>
        <source>the mesh &quot;%2&quot; at byte %1 has a face naming point %3 of its %4 points</source>
        <translation>das Netz „%2“ bei Byte %1 hat eine Fläche, die Punkt %3 seiner %4 Punkte nennt</translation>
    </message>
    <message>
        <source>a face list at byte %1 counts more faces than its chunk holds</source>
        <translation>eine Flächenliste bei Byte %1 zählt mehr Flächen, als ihr Block enthält</translation>
    </message>
    <message>
        <source>the smoothing groups at byte %1 are fewer than the mesh&apos;s faces</source>
        <translation>die Glättungsgruppen bei Byte %1 sind weniger als die Flächen des Netzes</translation>
    </message>
    <message>
        <source>a material group at byte %1 counts more faces than its chunk holds</source>
        <translation>eine Materialgruppe bei Byte %1 zählt mehr Flächen, als ihr Block enthält</translation>
    </message>
    <message>
        <source>a material group at byte %1 names face %2 of the mesh&apos;s %3 faces</source>
        <translation>eine Materialgruppe bei Byte %1 nennt Fläche %2 der %3 Flächen des Netzes</translation>
    </message>
    <message>
        <source>the keyframer node at byte %1 is one more than the %2 nodes read</source>
        <translation>der Keyframer-Knoten bei Byte %1 ist einer mehr als die %2 gelesenen Knoten</translation>
    </message>
    <message>
        <source>a track at byte %1 declares %2 keys; at most %3 are read</source>
        <translation>eine Spur bei Byte %1 gibt %2 Schlüssel an; höchstens %3 werden gelesen</translation>
    </message>
    <message>
        <source>the keys of the track at byte %1 run past the end of its chunk</source>
        <translation>die Schlüssel der Spur bei Byte %1 reichen über das Ende ihres Blocks hinaus</translation>
    </message>
    <message>
        <source>a track at byte %1 has a key at frame %2, beyond frame ±%3</source>
        <translation>eine Spur bei Byte %1 hat einen Schlüssel bei Bild %2, jenseits von Bild ±%3</translation>
    </message>
    <message>
        <source>a track at byte %1 brings its node&apos;s keys of that kind to %2; at most %3 are read</source>
        <translation>eine Spur bei Byte %1 bringt die Schlüssel dieser Art ihres Knotens auf %2; höchstens %3 werden gelesen</translation>
    </message>
    <message>
        <source>a repeating track at byte %1 has all its keys at frame %2, so it spans no frames</source>
        <translation>eine sich wiederholende Spur bei Byte %1 hat alle ihre Schlüssel bei Bild %2 und umfasst daher keine Bilder</translation>
    </message>
    <message>
        <source>its keyframer&apos;s nodes are their own parents: node %1 descends from itself</source>
        <translation>die Knoten ihres Keyframers sind ihre eigenen Eltern: Knoten %1 stammt von sich selbst ab</translation>
    </message>
    <message>
        <source>its nodes draw %1 faces, more than the %2 the viewer draws</source>
        <translation>ihre Knoten zeichnen %1 Flächen, mehr als die %2, die der Betrachter zeichnet</translation>
    </message>
    <message>
        <source>the chunk at byte %1 is too short for its own fields</source>
        <translation>der Block bei Byte %1 ist zu kurz für seine eigenen Felder</translation>
    </message>
    <message>
        <source>a chunk header at byte %1 runs past the end of the chunk that holds it</source>
        <translation>ein Blockkopf bei Byte %1 reicht über das Ende des Blocks hinaus, der ihn enthält</translation>
    </message>
    <message>
        <source>the chunk at byte %1 holds more than %2 chunks</source>
        <translation>der Block bei Byte %1 enthält mehr als %2 Blöcke</translation>
    </message>
    <message>
        <source>a chunk at byte %1 is shorter than its own header</source>
        <translation>ein Block bei Byte %1 ist kürzer als sein eigener Kopf</translation>
    </message>
    <message>
        <source>a chunk at byte %1 runs past the end of the chunk that holds it</source>
        <translation>ein Block bei Byte %1 reicht über das Ende des Blocks hinaus, der ihn enthält</translation>
    </message>
    <message>
        <source>an array at byte %1 counts more items than its chunk holds</source>
        <translation>eine Liste bei Byte %1 zählt mehr Einträge, als ihr Block enthält</translation>
    </message>
    <message>
        <source>a name at byte %1 does not end within %2 characters or its chunk</source>
        <translation>ein Name bei Byte %1 endet nicht innerhalb von %2 Zeichen oder seines Blocks</translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation>sie lässt sich nicht öffnen (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is too large: its main chunk declares %1 bytes, and at most %2 are read</source>
        <translation>sie ist zu groß: ihr Hauptblock gibt %1 Bytes an, und höchstens %2 werden gelesen</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie lässt sich nicht lesen (%1)</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>es gibt nicht genug Speicher, um sie zu lesen</translation>
    </message>
    <message>
        <source>lib3ds could not read it</source>
        <translation>lib3ds konnte sie nicht lesen</translation>
    </message>
    <message>
        <source>there is not enough memory for its textures</source>
        <translation>es gibt nicht genug Speicher für ihre Texturen</translation>
    </message>
    <message>
        <source>the reader used more than %1 seconds of processor time</source>
        <translation>das Leseprogramm hat mehr als %1 Sekunden Rechenzeit gebraucht</translation>
    </message>
    <message>
        <source>the reader stopped (signal %1)</source>
        <translation>das Leseprogramm ist abgebrochen (Signal %1)</translation>
    </message>
    <message>
        <source>the reader ran out of memory (it may use %1 MB)</source>
        <translation>dem Leseprogramm ging der Speicher aus (es darf %1 MB belegen)</translation>
    </message>
    <message>
        <source>the reader ended with status %1</source>
        <translation>das Leseprogramm endete mit Status %1</translation>
    </message>
    <message>
        <source>there is no reader program for this format</source>
        <translation>für dieses Format gibt es kein Leseprogramm</translation>
    </message>
    <message>
        <source>the reader could not be started (%1)</source>
        <translation>das Leseprogramm konnte nicht gestartet werden (%1)</translation>
    </message>
    <message>
        <source>the reader %1 could not be started (%2)</source>
        <translation>das Leseprogramm %1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>the reader made no progress for %1 seconds</source>
        <translation>das Leseprogramm ist %1 Sekunden lang nicht vorangekommen</translation>
    </message>
    <message>
        <source>its reading was given up</source>
        <translation>das Lesen wurde abgebrochen</translation>
    </message>
    <message>
        <source>the reader&apos;s description is larger than %1 MB</source>
        <translation>die Beschreibung des Leseprogramms ist größer als %1 MB</translation>
    </message>
    <message>
        <source>there is not enough memory to hold the scene</source>
        <translation>es gibt nicht genug Speicher, um die Szene zu halten</translation>
    </message>
    <message>
        <source>it holds more than %1 meshes to draw</source>
        <translation>sie enthält mehr als %1 Netze zum Zeichnen</translation>
    </message>
    <message>
        <source>it holds more than %1 nodes</source>
        <translation>sie enthält mehr als %1 Knoten</translation>
    </message>
    <message>
        <source>its animation has more than %1 keys</source>
        <translation>ihre Animation hat mehr als %1 Schlüssel</translation>
    </message>
    <message>
        <source>an image inside the file</source>
        <translation>ein Bild in der Datei</translation>
    </message>
    <message>
        <source>%1 inside the file</source>
        <translation>%1 in der Datei</translation>
    </message>
    <message>
        <source>the face list of its mesh &quot;%1&quot; does not hold what it declares</source>
        <translation>die Flächenliste ihres Netzes „%1“ enthält nicht, was sie angibt</translation>
    </message>
    <message>
        <source>the description ends early</source>
        <translation>die Beschreibung endet zu früh</translation>
    </message>
    <message>
        <source>the description holds a number that is not finite</source>
        <translation>die Beschreibung enthält eine Zahl, die nicht endlich ist</translation>
    </message>
    <message>
        <source>the description holds a flag that is neither 0 nor 1</source>
        <translation>die Beschreibung enthält einen Schalter, der weder 0 noch 1 ist</translation>
    </message>
    <message>
        <source>the description has a bad count of %1 (%2)</source>
        <translation>die Beschreibung hat eine falsche Anzahl: %1 (%2)</translation>
    </message>
    <message>
        <source>the description has an index past the end of its %1 (%2 of %3)</source>
        <translation>die Beschreibung hat einen Index jenseits des Endes ihrer Liste: %1 (%2 von %3)</translation>
    </message>
    <message>
        <source>text bytes</source>
        <translation>Textbytes</translation>
    </message>
    <message>
        <source>the reader&apos;s output is not a scene description</source>
        <translation>die Ausgabe des Lesers ist keine Szenenbeschreibung</translation>
    </message>
    <message>
        <source>the scene description is of version %1, and this viewer reads version %2</source>
        <translation>die Szenenbeschreibung hat Version %1, und dieser Betrachter liest Version %2</translation>
    </message>
    <message>
        <source>the description names an up axis that does not exist</source>
        <translation>die Beschreibung nennt eine Hochachse, die es nicht gibt</translation>
    </message>
    <message>
        <source>images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>image bytes</source>
        <translation>Bildbytes</translation>
    </message>
    <message>
        <source>materials</source>
        <translation>Materialien</translation>
    </message>
    <message>
        <source>the description holds a material value outside 0 to 1</source>
        <translation>die Beschreibung enthält einen Materialwert außerhalb von 0 bis 1</translation>
    </message>
    <message>
        <source>the description has an index past the end of its images</source>
        <translation>die Beschreibung hat einen Index jenseits des Endes ihrer Bilder</translation>
    </message>
    <message>
        <source>bones</source>
        <translation>Knochen</translation>
    </message>
    <message>
        <source>nodes</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>weights</source>
        <translation>Gewichte</translation>
    </message>
    <message>
        <source>vertices</source>
        <translation>Eckpunkte</translation>
    </message>
    <message>
        <source>meshes</source>
        <translation>Netze</translation>
    </message>
    <message>
        <source>the description has a face of %1 corners</source>
        <translation>die Beschreibung hat eine Fläche mit %1 Ecken</translation>
    </message>
    <message>
        <source>faces</source>
        <translation>Flächen</translation>
    </message>
    <message>
        <source>the description has a node whose parent does not come before it</source>
        <translation>die Beschreibung hat einen Knoten, dessen Elternknoten nicht vor ihm steht</translation>
    </message>
    <message>
        <source>node meshes</source>
        <translation>Netze der Knoten</translation>
    </message>
    <message>
        <source>the description has an index past the end of its nodes</source>
        <translation>die Beschreibung hat einen Index jenseits des Endes ihrer Knoten</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>the description has a key at %1 seconds, past the hour an animation may last</source>
        <translation>die Beschreibung hat einen Schlüssel bei %1 Sekunden, jenseits der Stunde, die eine Animation dauern darf</translation>
    </message>
    <message>
        <source>animations</source>
        <translation>Animationen</translation>
    </message>
    <message>
        <source>the description has an animation of %1 seconds</source>
        <translation>die Beschreibung hat eine Animation von %1 Sekunden</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>the description is larger than %1 MB</source>
        <translation>die Beschreibung ist größer als %1 MB</translation>
    </message>
    <message>
        <source>the description goes on past its end</source>
        <translation>die Beschreibung geht über ihr Ende hinaus</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>die Datei ist beschädigt</translation>
    </message>
    <message>
        <source>it is not a file of that format</source>
        <translation>sie ist keine Datei dieses Formats</translation>
    </message>
    <message>
        <source>it holds no meshes</source>
        <translation>sie enthält keine Netze</translation>
    </message>
    <message>
        <source>a part of it could not be read</source>
        <translation>ein Teil von ihr konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>it is not a model file Sarvell reads (%1)</source>
        <translation>sie ist keine Modelldatei, die Sarvell liest (%1)</translation>
    </message>
    <message>
        <source>its nodes draw %1 points and lines, more than the %2 the viewer draws</source>
        <translation>ihre Knoten zeichnen %1 Punkte und Linien, mehr als die %2, die der Betrachter zeichnet</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>die Datei ist unvollständig</translation>
    </message>
    <message>
        <source>the description holds a weight outside 0 to 1</source>
        <translation>die Beschreibung enthält ein Gewicht außerhalb von 0 bis 1</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>the description holds a vertex colour outside 0 to 1</source>
        <translation>die Beschreibung enthält eine Eckpunktfarbe außerhalb von 0 bis 1</translation>
    </message>
    <message>
        <source>the description names a way between keys that does not exist</source>
        <translation>die Beschreibung nennt einen Übergang zwischen Schlüsseln, den es nicht gibt</translation>
    </message>
</context>
<context>
    <name>OffscreenFrame</name>
    <message>
        <source>OpenGL here has no framebuffer objects.</source>
        <translation>OpenGL hat hier keine Framebuffer-Objekte.</translation>
    </message>
    <message>
        <source>OpenGL here draws pictures of at most %1 × %1 pixels, not %2 × %3.</source>
        <translation>OpenGL zeichnet hier Bilder von höchstens %1 × %1 Pixeln, nicht %2 × %3.</translation>
    </message>
    <message>
        <source>OpenGL could not make a picture of %1 × %2 pixels.</source>
        <translation>OpenGL konnte kein Bild von %1 × %2 Pixeln erzeugen.</translation>
    </message>
</context>
<context>
    <name>RingExport</name>
    <message>
        <source>There is no ring to export.</source>
        <translation>Es gibt keinen Ring zum Exportieren.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is too large to be written over where it stands</source>
        <translation>sie ist zu groß, um an Ort und Stelle überschrieben zu werden</translation>
    </message>
    <message>
        <source>there is not enough memory to keep its old contents</source>
        <translation>es ist nicht genug Speicher frei, um ihren bisherigen Inhalt aufzubewahren</translation>
    </message>
    <message>
        <source>%1; the file was damaged</source>
        <translation>%1; die Datei wurde beschädigt</translation>
    </message>
    <message>
        <source>%1; the file was left as it was</source>
        <translation>%1; die Datei blieb unverändert</translation>
    </message>
    <message>
        <source>%1; the file was damaged: its old contents could not be put back</source>
        <translation>%1; die Datei wurde beschädigt: ihr bisheriger Inhalt ließ sich nicht zurückschreiben</translation>
    </message>
    <message>
        <source>it is another user&apos;s link in a shared folder</source>
        <translation>sie ist die Verknüpfung eines anderen Benutzers in einem gemeinsamen Ordner</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it holds %1 bytes, and settings take at most %2</source>
        <translation>sie umfasst %1 Bytes, Einstellungen höchstens %2</translation>
    </message>
    <message>
        <source>it cannot be read as settings</source>
        <translation>sie lässt sich nicht als Einstellungen lesen</translation>
    </message>
    <message>
        <source>Sarvell: the settings in %1 are not used: %2; they could not be set aside either, and nothing is remembered this time.</source>
        <translation>Sarvell: Die Einstellungen in %1 werden nicht verwendet: %2; sie ließen sich auch nicht beiseitelegen, diesmal wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>Sarvell: the settings in %1 were set aside as %2 (%3); starting afresh.</source>
        <translation>Sarvell: Die Einstellungen in %1 wurden als %2 beiseitegelegt (%3); es wird neu begonnen.</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>the page could not be drawn</source>
        <translation>die Seite konnte nicht gezeichnet werden</translation>
    </message>
    <message>
        <source>the printer could not be started</source>
        <translation>der Drucker konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>ViewOptions</name>
    <message>
        <source>&amp;Shaded</source>
        <translation>&amp;Schattiert</translation>
    </message>
    <message>
        <source>&amp;Wireframe</source>
        <translation>&amp;Drahtgitter</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Shaded with &amp;Edges</source>
        <translation>Schattiert mit &amp;Kanten</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>&amp;Points</source>
        <translation>&amp;Punkte</translation>
    </message>
    <message>
        <source>&amp;Front</source>
        <translation>&amp;Vorne</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Hinten</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>B&amp;ottom</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>&amp;Isometric</source>
        <translation>&amp;Isometrisch</translation>
    </message>
    <message>
        <source>&amp;Draw As</source>
        <translation>Zeichnen a&amp;ls</translation>
    </message>
    <message>
        <source>draw the model as %1; the ring keeps its look</source>
        <translation>das Modell zeichnen als %1; der Ring bleibt, wie er ist</translation>
    </message>
    <message>
        <source>Bac&amp;kground Colour...</source>
        <translation>&amp;Hintergrundfarbe...</translation>
    </message>
    <message>
        <source>the colour behind the scene: a name or #rrggbb</source>
        <translation>die Farbe hinter der Szene: ein Name oder #rrggbb</translation>
    </message>
    <message>
        <source>Standard &amp;Views</source>
        <translation>Standardansich&amp;ten</translation>
    </message>
    <message>
        <source>look at the scene&apos;s centre from the %1 side</source>
        <translation>auf die Mitte der Szene blicken, von der Seite %1</translation>
    </message>
    <message>
        <source>Ort&amp;hographic</source>
        <translation>&amp;Orthografisch</translation>
    </message>
    <message>
        <source>a parallel projection instead of the perspective</source>
        <translation>eine Parallelprojektion statt der Perspektive</translation>
    </message>
    <message>
        <source>Light from the &amp;Camera</source>
        <translation>Licht von der Kam&amp;era</translation>
    </message>
    <message>
        <source>light the scene from the eye, both sides of each face</source>
        <translation>die Szene vom Auge aus beleuchten, beide Seiten jeder Fläche</translation>
    </message>
    <message>
        <source>F&amp;loor Grid</source>
        <translation>Bode&amp;ngitter</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>a grid under the model at its lowest point</source>
        <translation>ein Gitter unter dem Modell, an seinem tiefsten Punkt</translation>
    </message>
    <message>
        <source>A&amp;xes</source>
        <translation>A&amp;chsen</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>the scene&apos;s axes in the lower left corner</source>
        <translation>die Achsen der Szene in der linken unteren Ecke</translation>
    </message>
    <message>
        <source>show the model at that moment of its clock, paused</source>
        <translation>das Modell zu diesem Zeitpunkt seiner Uhr zeigen, angehalten</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &quot;%3&quot;.</source>
        <translation>--%1 erwartet %2, nicht „%3“.</translation>
    </message>
    <message>
        <source>--%1 takes a colour&apos;s name or #rrggbb, not &quot;%2&quot;.</source>
        <translation>--%1 erwartet einen Farbnamen oder #rrggbb, nicht „%2“.</translation>
    </message>
    <message>
        <source>--%1 takes seconds from 0 to %2, not &quot;%3&quot;.</source>
        <translation>--%1 erwartet Sekunden von 0 bis %2, nicht „%3“.</translation>
    </message>
    <message>
        <source>--%1 takes no value.</source>
        <translation>--%1 nimmt keinen Wert.</translation>
    </message>
    <message>
        <source>Num+1; Num+End</source>
        <translation>Num+1; Num+End</translation>
    </message>
    <message>
        <source>Ctrl+Num+1; Ctrl+Num+End</source>
        <translation>Ctrl+Num+1; Ctrl+Num+End</translation>
    </message>
    <message>
        <source>Ctrl+Num+3; Ctrl+Num+PgDown</source>
        <translation>Ctrl+Num+3; Ctrl+Num+PgDown</translation>
    </message>
    <message>
        <source>Num+3; Num+PgDown</source>
        <translation>Num+3; Num+PgDown</translation>
    </message>
    <message>
        <source>Num+7; Num+Home</source>
        <translation>Num+7; Num+Home</translation>
    </message>
    <message>
        <source>Ctrl+Num+7; Ctrl+Num+Home</source>
        <translation>Ctrl+Num+7; Ctrl+Num+Home</translation>
    </message>
    <message>
        <source>Num+9; Num+PgUp</source>
        <translation>Num+9; Num+PgUp</translation>
    </message>
    <message>
        <source>Num+5; Num+Clear</source>
        <translation>Num+5; Num+Clear</translation>
    </message>
    <message>
        <source>&amp;X</source>
        <translation>&amp;X-Achse</translation>
    </message>
    <message>
        <source>&amp;Y</source>
        <translation>&amp;Y-Achse</translation>
    </message>
    <message>
        <source>&amp;Z</source>
        <translation>&amp;Z-Achse</translation>
    </message>
    <message>
        <source>&amp;Minus X</source>
        <translation>&amp;Minus-X-Achse</translation>
    </message>
    <message>
        <source>M&amp;inus Y</source>
        <translation>M&amp;inus-Y-Achse</translation>
    </message>
    <message>
        <source>Mi&amp;nus Z</source>
        <translation>Mi&amp;nus-Z-Achse</translation>
    </message>
    <message>
        <source>Model &amp;Up Axis</source>
        <translation>Modellachse nach o&amp;ben</translation>
    </message>
    <message>
        <source>which of the model&apos;s axes is up, %1, for the model open (as its format says)</source>
        <translation>welche Achse des Modells oben ist, %1, für das geöffnete Modell (wie sein Format sagt)</translation>
    </message>
</context>
<context>
    <name>WindowStart</name>
    <message>
        <source>Sarvell needs a display to show its window, and none is set (DISPLAY is empty).</source>
        <translation>Sarvell braucht einen Bildschirm, um sein Fenster zu zeigen, und keiner ist eingestellt (DISPLAY ist leer).</translation>
    </message>
    <message>
        <source>Sarvell needs a display to show its window, and could not open &quot;%1&quot;.</source>
        <translation>Sarvell braucht einen Bildschirm, um sein Fenster zu zeigen, und konnte „%1“ nicht öffnen.</translation>
    </message>
</context>
</TS>

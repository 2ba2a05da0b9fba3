<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CIGLWidget</name>
    <message>
        <source>The view has no OpenGL context yet.</source>
        <translation>La vue n’a pas encore de contexte OpenGL.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 attend un nombre entier de %2 à %3, et non «&#xa0;%4&#xa0;».</translation>
    </message>
    <message>
        <source>--export-size takes millimetres from %1 to %2, not &quot;%3&quot;.</source>
        <translation>--export-size attend une valeur en millimètres de %1 à %2, et non «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>--size takes WIDTHxHEIGHT in pixels, each 1 to %1, not &quot;%2&quot;.</source>
        <translation>--size attend LARGEURxHAUTEUR en pixels, chacune de 1 à %1, et non «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>One model file at most, not %1.</source>
        <translation>Un seul fichier de modèle au plus, et non %1.</translation>
    </message>
    <message>
        <source>--export and --snapshot are two different runs: give one.</source>
        <translation>--export et --snapshot sont deux exécutions distinctes&#xa0;: n’en donnez qu’une.</translation>
    </message>
    <message>
        <source>--size is for --snapshot.</source>
        <translation>--size ne s’emploie qu’avec --snapshot.</translation>
    </message>
    <message>
        <source>--snapshot writes .png, .jpg, .jpeg or .bmp files, not &quot;%1&quot;.</source>
        <translation>--snapshot écrit des fichiers .png, .jpg, .jpeg ou .bmp, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--%1 is for --export.</source>
        <translation>--%1 ne s’emploie qu’avec --export.</translation>
    </message>
    <message>
        <source>--export writes the ring alone and takes no model file.</source>
        <translation>--export n’écrit que l’anneau et n’accepte pas de fichier de modèle.</translation>
    </message>
    <message>
        <source>--%1 is given more than once: give it once.</source>
        <translation>--%1 est donné plus d’une fois : donnez-le une seule fois.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Option inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--export-format %1 writes .%2 files, not &quot;%3&quot;.</source>
        <translation>--export-format %1 écrit des fichiers .%2, pas «&#xa0;%3&#xa0;».</translation>
    </message>
    <message>
        <source>--%1 is for the window and --snapshot, not --export.</source>
        <translation>--%1 sert à la fenêtre et à --snapshot, pas à --export.</translation>
    </message>
    <message>
        <source>--export-format takes %1, not &quot;%2&quot;.</source>
        <translation>--export-format prend %1, pas «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--export writes %1 files, not &quot;%2&quot;.</source>
        <translation>--export écrit des fichiers %1, et non «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not text in the system&apos;s encoding; rename the file.</source>
        <translation>Le nom « %1 » contient des octets qui ne sont pas du texte dans l’encodage du système ; renommez le fichier.</translation>
    </message>
    <message>
        <source>--info tells of the model file it names and takes no other.</source>
        <translation>--info décrit le fichier de modèle qu’il nomme et n’en prend pas d’autre.</translation>
    </message>
    <message>
        <source>--%1 is not for --info.</source>
        <translation>--%1 ne va pas avec --info.</translation>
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
        <translation>Usage&#xa0;: sarvell [options] [MODÈLE]
        sarvell --snapshot FICHIER [--size LxH] [--sides N] [--twist N]
                [--frame-model] [--hide-ring] [options d’affichage] [MODÈLE]
        sarvell --export FICHIER [--sides N] [--twist N] [--export-size MM]
                [--export-steps N] [--export-format FORMAT]
        sarvell --info MODÈLE
Une visionneuse d’anneau torsadé avec un modèle 3D animé à l’intérieur.

Arguments&#xa0;:
  MODÈLE              un modèle à jouer dans l’anneau, ajusté dans son trou,
                      reconnu à son suffixe, sinon à son contenu&#xa0;:
                      %18

Options&#xa0;:
  -h, --help          afficher ce texte et terminer
  -v, --version       afficher la version et terminer
  --sides N           la section de l’anneau a N côtés, de %1 à %2 (%3)
  --twist N           elle tourne de N côtés sur le tour de l’anneau,
                      de %4 à %5 (%6)
  --frame-model       placer la caméra pour que le modèle remplisse la vue
  --hide-ring         montrer le modèle seul, sans l’anneau
  --animation N       jouer la N-ième animation du modèle, comptée à partir
                      de 1 comme Affichage &gt; Animation les liste (1)
  --verbose           pour un modèle refusé, dire aussi ce qu’en a dit la
                      bibliothèque de son programme de lecture

Affichage, dans la fenêtre comme avec --snapshot&#xa0;:
%19
Capture et export, sans fenêtre ni affichage&#xa0;:
  --snapshot FICHIER  dessiner la première image de la fenêtre dans FICHIER
                      et terminer&#xa0;; .png, .jpg ou .bmp
  --size LxH          sa taille en pixels, chaque côté de 1 à %7 (%8x%9)
  --export FICHIER    écrire l’anneau en solide fermé dans FICHIER et terminer&#xa0;;
                      %10 (STL et PLY binaires)&#xa0;; il est
                      posé à plat, son axe selon z, sur z = 0
  --export-size MM    sa largeur sur le plateau en millimètres, de %11 à %12 (%13)
  --export-steps N    pas du balayage autour de l’anneau, de %14 à %15 (%16)
  --export-format F   %17 (selon l’extension de FICHIER&#xa0;;
                      .stl est binaire sauf si ascii-stl est donné)
  --info MODÈLE       afficher ce que contient MODÈLE en un objet JSON et
                      terminer : format, maillages, faces, sommets,
                      matériaux, images de texture, animations et boîte
</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Ring</source>
        <translation>Exporter l’anneau</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> steps</source>
        <translation> pas</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Smoothness:</source>
        <translation>&amp;Lissage&#xa0;:</translation>
    </message>
    <message>
        <source>Binary STL (*.stl)</source>
        <translation>STL binaire (*.stl)</translation>
    </message>
    <message>
        <source>ASCII STL (*.stl)</source>
        <translation>STL ASCII (*.stl)</translation>
    </message>
    <message>
        <source>OBJ with normals and texture coordinates (*.obj)</source>
        <translation>OBJ avec normales et coordonnées de texture (*.obj)</translation>
    </message>
    <message>
        <source>Binary PLY (*.ply)</source>
        <translation>PLY binaire (*.ply)</translation>
    </message>
    <message>
        <source>&amp;Width on the bed:</source>
        <translation>La&amp;rgeur sur le plateau&#xa0;:</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
</context>
<context>
    <name>GlRequirements</name>
    <message>
        <source>core profile</source>
        <translation>en profil Core</translation>
    </message>
    <message>
        <source>compatibility profile</source>
        <translation>en profil de compatibilité</translation>
    </message>
    <message>
        <source>No OpenGL context could be created at all.</source>
        <translation>Aucun contexte OpenGL n’a pu être créé.</translation>
    </message>
    <message>
        <source>OpenGL ES has none of the fixed-function calls the view draws with.</source>
        <translation>OpenGL ES n’a aucun des appels du pipeline fixe avec lesquels la vue dessine.</translation>
    </message>
    <message>
        <source>A core-profile context has none of the fixed-function calls the view draws with.</source>
        <translation>Un contexte en profil Core n’a aucun des appels du pipeline fixe avec lesquels la vue dessine.</translation>
    </message>
    <message>
        <source>The fixed-function calls the view draws with fail in this context.</source>
        <translation>Les appels du pipeline fixe avec lesquels la vue dessine échouent dans ce contexte.</translation>
    </message>
    <message>
        <source>The context has no framebuffer objects, which the view draws into.</source>
        <translation>Le contexte n’a pas d’objets framebuffer, dans lesquels la vue dessine.</translation>
    </message>
    <message>
        <source>The context has no depth buffer.</source>
        <translation>Le contexte n’a pas de tampon de profondeur.</translation>
    </message>
    <message>
        <source>desktop OpenGL with its fixed-function calls (a version below 3.2, or a compatibility-profile context of 3.2 or later), framebuffer objects and a depth buffer</source>
        <translation>OpenGL de bureau avec ses appels du pipeline fixe (une version antérieure à 3.2, ou un contexte en profil de compatibilité 3.2 ou ultérieur), des objets framebuffer et un tampon de profondeur</translation>
    </message>
    <message>
        <source>no OpenGL context</source>
        <translation>aucun contexte OpenGL</translation>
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
        <translation>, un tampon de profondeur de %1 bits</translation>
    </message>
    <message>
        <source>, no depth buffer</source>
        <translation>, pas de tampon de profondeur</translation>
    </message>
    <message>
        <source>, no framebuffer objects</source>
        <translation>, pas d’objets framebuffer</translation>
    </message>
    <message>
        <source>, fixed-function calls failing</source>
        <translation>, des appels du pipeline fixe qui échouent</translation>
    </message>
    <message>
        <source> (renderer: %1)</source>
        <translation> (moteur de rendu&#xa0;: %1)</translation>
    </message>
    <message>
        <source>Sarvell cannot draw its view with the OpenGL it was given.
%1
It needs %2.
It got %3.</source>
        <translation>Sarvell ne peut pas dessiner sa vue avec l’OpenGL fourni.
%1
Il lui faut&#xa0;: %2.
Il a obtenu&#xa0;: %3.</translation>
    </message>
</context>
<context>
    <name>HeadlessCommands</name>
    <message>
        <source>%1: %2: %3
</source>
        <translation>%1&#xa0;: %2&#xa0;: %3
</translation>
    </message>
    <message>
        <source>Could not export ring</source>
        <translation>Impossible d’exporter l’anneau</translation>
    </message>
    <message>
        <source>Could not draw snapshot</source>
        <translation>Impossible de dessiner la capture</translation>
    </message>
    <message>
        <source>Could not open model</source>
        <translation>Impossible d’ouvrir le modèle</translation>
    </message>
    <message>
        <source>Could not save snapshot</source>
        <translation>Impossible d’enregistrer la capture</translation>
    </message>
    <message>
        <source>  in the words of the reader&apos;s library: %1
</source>
        <translation>  dans les mots de la bibliothèque du programme de lecture : %1
</translation>
    </message>
    <message>
        <source>Could not write model information</source>
        <translation>Impossible d’écrire les informations du modèle</translation>
    </message>
    <message>
        <source>Could not play animation</source>
        <translation>Impossible de jouer l’animation</translation>
    </message>
</context>
<context>
    <name>HeadlessGl</name>
    <message>
        <source>EGL could not be started for drawing without a display.</source>
        <translation>EGL n’a pas pu être démarré pour dessiner sans affichage.</translation>
    </message>
    <message>
        <source>EGL here cannot draw desktop OpenGL without a window.</source>
        <translation>Ici, EGL ne peut pas dessiner en OpenGL de bureau sans fenêtre.</translation>
    </message>
    <message>
        <source>EGL could not make a compatibility-profile OpenGL context.</source>
        <translation>EGL n’a pas pu créer de contexte OpenGL en profil de compatibilité.</translation>
    </message>
    <message>
        <source>EGL could not make its OpenGL context current without a surface.</source>
        <translation>EGL n’a pas pu rendre son contexte OpenGL courant sans surface.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Sarvell Help</source>
        <translation>Aide de Sarvell</translation>
    </message>
    <message>
        <source>File &amp;rarr; New</source>
        <translation>Fichier &amp;rarr; Nouveau</translation>
    </message>
    <message>
        <source>File &amp;rarr; Open...</source>
        <translation>Fichier &amp;rarr; Ouvrir...</translation>
    </message>
    <message>
        <source>File &amp;rarr; Recent Models</source>
        <translation>Fichier &amp;rarr; Modèles récents</translation>
    </message>
    <message>
        <source>File &amp;rarr; Save</source>
        <translation>Fichier &amp;rarr; Enregistrer</translation>
    </message>
    <message>
        <source>Writes the view to SarvellSnapshot.png in the working folder; the status bar then says where it went.</source>
        <translation>Écrit la vue dans SarvellSnapshot.png, dans le dossier de travail&#xa0;; la barre d’état indique ensuite où.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Save As...</source>
        <translation>Fichier &amp;rarr; Enregistrer sous...</translation>
    </message>
    <message>
        <source>Writes the view to a file you choose, as PNG, JPEG or BMP.</source>
        <translation>Écrit la vue dans un fichier de votre choix, en PNG, JPEG ou BMP.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Export Ring...</source>
        <translation>Fichier &amp;rarr; Exporter l’anneau...</translation>
    </message>
    <message>
        <source>File &amp;rarr; Print...</source>
        <translation>Fichier &amp;rarr; Imprimer...</translation>
    </message>
    <message>
        <source>Prints the frame showing, drawn afresh at the printer&apos;s resolution, as large as the page allows.</source>
        <translation>Imprime l’image affichée, redessinée à la résolution de l’imprimante, aussi grande que la page le permet.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Exit</source>
        <translation>Fichier &amp;rarr; Quitter</translation>
    </message>
    <message>
        <source>Closes the window and ends the program.</source>
        <translation>Ferme la fenêtre et termine le programme.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Play</source>
        <translation>Affichage &amp;rarr; Lecture</translation>
    </message>
    <message>
        <source>View &amp;rarr; Step Forward</source>
        <translation>Affichage &amp;rarr; Avancer d’une image</translation>
    </message>
    <message>
        <source>Pauses on the next frame.</source>
        <translation>Se met en pause sur l’image suivante.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Step Back</source>
        <translation>Affichage &amp;rarr; Reculer d’une image</translation>
    </message>
    <message>
        <source>Pauses on the frame before.</source>
        <translation>Se met en pause sur l’image précédente.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Speed</source>
        <translation>Affichage &amp;rarr; Vitesse</translation>
    </message>
    <message>
        <source>Plays at &amp;frac14;&amp;times;, &amp;frac12;&amp;times;, 1&amp;times;, 2&amp;times; or 4&amp;times;.</source>
        <translation>Joue à &amp;frac14;&amp;times;, &amp;frac12;&amp;times;, 1&amp;times;, 2&amp;times; ou 4&amp;times;.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; Contents...</source>
        <translation>Aide &amp;rarr; Sommaire...</translation>
    </message>
    <message>
        <source>This page. Esc or Ctrl+W closes it.</source>
        <translation>Cette page. Échap ou Ctrl+W la ferme.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; Index...</source>
        <translation>Aide &amp;rarr; Index...</translation>
    </message>
    <message>
        <source>The index at the end of this page.</source>
        <translation>L’index à la fin de cette page.</translation>
    </message>
    <message>
        <source>Help &amp;rarr; About</source>
        <translation>Aide &amp;rarr; À propos</translation>
    </message>
    <message>
        <source>The program&apos;s name and version.</source>
        <translation>Le nom et la version du programme.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Ligne de commande</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Contrôles</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Dragging</source>
        <translation>Glisser</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Export Ring</source>
        <translation>Exporter l’anneau</translation>
    </message>
    <message>
        <source>Exported rings</source>
        <translation>Anneaux exportés</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>OBJ</source>
        <translation>OBJ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>PLY</source>
        <translation>PLY</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Recent Models</source>
        <translation>Modèles récents</translation>
    </message>
    <message>
        <source>Remembered settings</source>
        <translation>Paramètres mémorisés</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>SideNum</source>
        <translation>Côtés</translation>
    </message>
    <message>
        <source>Snapshot files</source>
        <translation>Fichiers de capture</translation>
    </message>
    <message>
        <source>Snapshots without a window</source>
        <translation>Captures sans fenêtre</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Step Back</source>
        <translation>Reculer d’une image</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Avancer d’une image</translation>
    </message>
    <message>
        <source>STL</source>
        <translation>STL</translation>
    </message>
    <message>
        <source>Symbolic links</source>
        <translation>Liens symboliques</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>
&lt;h2&gt;&lt;a name=&quot;contents&quot;&gt;&lt;/a&gt;Sarvell&lt;/h2&gt;
&lt;p&gt;Sarvell shows a twisted ring: a regular polygon swept once round a circle
while it turns, textured and lit, with an animated model playing inside it.&lt;/p&gt;
</source>
        <translation>
&lt;h2&gt;&lt;a name=&quot;contents&quot;&gt;&lt;/a&gt;Sarvell&lt;/h2&gt;
&lt;p&gt;Sarvell affiche un anneau torsadé&#xa0;: un polygone régulier balayé une fois
autour d’un cercle en tournant sur lui-même, texturé et éclairé, avec un modèle
animé qui joue à l’intérieur.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>
&lt;h3&gt;&lt;a name=&quot;languages&quot;&gt;&lt;/a&gt;Languages&lt;/h3&gt;
&lt;p&gt;Sarvell speaks English, German and French, as the system&apos;s language
settings (&lt;tt&gt;LANGUAGE&lt;/tt&gt;, &lt;tt&gt;LANG&lt;/tt&gt;) ask, and English otherwise.&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;&lt;a name=&quot;languages&quot;&gt;&lt;/a&gt;Langues&lt;/h3&gt;
&lt;p&gt;Sarvell parle anglais, allemand et français, selon les réglages de langue
du système (&lt;tt&gt;LANGUAGE&lt;/tt&gt;, &lt;tt&gt;LANG&lt;/tt&gt;), et anglais sinon.&lt;/p&gt;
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
&lt;h3&gt;&lt;a name=&quot;needs&quot;&gt;&lt;/a&gt;Ce dont Sarvell a besoin&lt;/h3&gt;
&lt;p&gt;Un affichage, et OpenGL avec ses appels du pipeline fixe&#xa0;: toute version
antérieure à 3.2, ou un contexte en profil de compatibilité 3.2 ou ultérieur
(OpenGL ES et les contextes en profil Core ne conviennent pas), avec des objets
framebuffer et un tampon de profondeur. Le moteur de rendu logiciel de Mesa
suffit. Sans affichage, Sarvell le signale dans le terminal et se termine&#xa0;;
quand l’OpenGL fourni ne convient pas, il indique ce qu’il lui faut et ce qu’il
a obtenu, et se termine avant l’ouverture de sa fenêtre.&lt;/p&gt;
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
&lt;h3&gt;&lt;a name=&quot;snapshots&quot;&gt;&lt;/a&gt;Fichiers d’instantané&lt;/h3&gt;
&lt;p&gt;Enregistrer et Enregistrer sous écrivent l’image dans un nouveau fichier à
côté de l’instantané et ne le mettent à sa place qu’une fois complet ; une
écriture qui échoue en route (un disque plein) laisse donc l’instantané précédent
tel quel.&lt;/p&gt;
&lt;p&gt;Dans un dossier où aucun nouveau fichier ne peut être créé mais où le fichier
de l’instantané lui-même peut être écrit, l’instantané est réécrit sur place :
la place de la nouvelle image est d’abord réservée, si bien qu’un disque plein
arrête l’écriture avant que rien ne change, et l’instantané précédent est gardé
en mémoire et remis si l’écriture échoue en route ; s’il ne peut pas être remis,
le message dit que le fichier a été endommagé. Ce qui n’est pas protégé là,
c’est une coupure de courant, ou l’arrêt forcé du visualiseur, pendant cette
écriture : le fichier reste alors endommagé.&lt;/p&gt;
&lt;p&gt;Seul un fichier ordinaire est jamais remplacé : un tube, un périphérique, une
socket ou un dossier de ce nom est laissé tel quel et l’écriture est refusée
comme « pas un fichier ordinaire ». Quand le nom de l’instantané est un lien
symbolique, le lien reste et le fichier qu’il désigne est remplacé.&lt;/p&gt;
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
&lt;h3&gt;&lt;a name=&quot;export&quot;&gt;&lt;/a&gt;Anneaux exportés&lt;/h3&gt;
&lt;p&gt;Un anneau exporté est une seule surface fermée, sans trous&#xa0;: chaque sommet
est partagé par toutes les faces qui s’y rejoignent, et l’anneau se referme sur
lui-même avec exactement la torsion demandée (la vue l’arrondit au degré
près), de sorte qu’un trancheur l’imprime sans réparation. Ses faces sont
celles de la vue, découpées en triangles, orientées dans le sens inverse des
aiguilles d’une montre vues de l’extérieur. Il est posé à plat comme le veut un
plateau d’impression&#xa0;: son axe selon z, son point le plus bas sur z = 0 et son
milieu sur l’axe z, et le plus grand côté de ce sur quoi il repose est la
largeur demandée. Le fichier s’écrit comme une
capture&#xa0;: un fichier existant n’est remplacé qu’une fois le nouveau
complet.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>View &amp;rarr; Zoom In</source>
        <translation>Affichage &amp;rarr; Zoom avant</translation>
    </message>
    <message>
        <source>View &amp;rarr; Zoom Out</source>
        <translation>Affichage &amp;rarr; Zoom arrière</translation>
    </message>
    <message>
        <source>Takes the camera further away.</source>
        <translation>Éloigne la caméra.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Reset View</source>
        <translation>Affichage &amp;rarr; Réinitialiser la vue</translation>
    </message>
    <message>
        <source>View &amp;rarr; Frame Model</source>
        <translation>Affichage &amp;rarr; Cadrer le modèle</translation>
    </message>
    <message>
        <source>View &amp;rarr; Show Ring</source>
        <translation>Affichage &amp;rarr; Afficher l’anneau</translation>
    </message>
    <message>
        <source>View &amp;rarr; Full Screen</source>
        <translation>Affichage &amp;rarr; Plein écran</translation>
    </message>
    <message>
        <source>Frame Model</source>
        <translation>Cadrer le modèle</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Molette de la souris</translation>
    </message>
    <message>
        <source>Panning</source>
        <translation>Déplacement</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Réinitialiser la vue</translation>
    </message>
    <message>
        <source>Show Ring</source>
        <translation>Afficher l’anneau</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Model formats</source>
        <translation>Formats de modèle</translation>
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
&lt;h3&gt;&lt;a name=&quot;controls&quot;&gt;&lt;/a&gt;Contrôles&lt;/h3&gt;
&lt;dl&gt;
&lt;dt&gt;&lt;a name=&quot;sidenum&quot;&gt;&lt;/a&gt;&lt;b&gt;Côtés&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Le nombre de côtés de la
section de l’anneau, de %1 à %2. L’anneau est reconstruit aussitôt.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;twist&quot;&gt;&lt;/a&gt;&lt;b&gt;Torsion&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;De combien de côtés la section
tourne sur son chemin autour de l’anneau, de %3 à %4. L’anneau est reconstruit
aussitôt.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;dragging&quot;&gt;&lt;/a&gt;&lt;b&gt;Glisser&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Faites glisser la souris dans
la vue avec n’importe quel bouton pour tourner la scène comme une boule de
commande&#xa0;: glisser vers la droite tourne la face avant vers la droite, glisser
vers le bas la tourne vers le bas. Une fois qu’un clic a donné le focus à la
vue, les flèches la tournent pas à pas.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;panning&quot;&gt;&lt;/a&gt;&lt;b&gt;Déplacement&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Faites glisser avec
Maj enfoncée, avec n’importe quel bouton, pour déplacer la scène dans la vue&#xa0;:
le point sous le curseur y reste. Maj et les flèches la déplacent pas à
pas.&lt;/dd&gt;
&lt;dt&gt;&lt;a name=&quot;zooming&quot;&gt;&lt;/a&gt;&lt;b&gt;Molette de la souris&lt;/b&gt;&lt;/dt&gt;&lt;dd&gt;Chaque cran de la
molette rapproche (ou éloigne) la caméra autour du point sous le curseur&#xa0;; un
pavé tactile zoome en continu. La caméra s’arrête avant le centre de la scène
et à 20 fois sa première distance.&lt;/dd&gt;
&lt;/dl&gt;
</translation>
    </message>
    <message>
        <source>Back to the start: SideNum %1, Twist %2, the view as it started, the ring shown, the start-up model playing at 1&amp;times;.</source>
        <translation>Retour au début : Côtés %1, Torsion %2, la vue du démarrage, l’anneau affiché, le modèle de démarrage joué à 1&amp;times;.</translation>
    </message>
    <message>
        <source>Writes the ring as it is shown, as a closed solid for 3D printing or a modelling program: %1, as wide as you choose in millimetres (%2 to start with) and with %3 to %4 steps round the ring (%5). See &lt;a href=&quot;#export&quot;&gt;Exported rings&lt;/a&gt;.</source>
        <translation>Écrit l’anneau tel qu’il est affiché, en solide fermé pour l’impression 3D ou un logiciel de modélisation&#xa0;: %1, à la largeur de votre choix en millimètres (%2 au départ) et avec %3 à %4 pas autour de l’anneau (%5). Voir &lt;a href=&quot;#export&quot;&gt;Anneaux exportés&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>&lt;tt&gt;%1&lt;/tt&gt; for %2</source>
        <translation>&lt;tt&gt;%1&lt;/tt&gt; pour %2</translation>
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
&lt;h3&gt;&lt;a name=&quot;commandline&quot;&gt;&lt;/a&gt;Ligne de commande&lt;/h3&gt;
&lt;p&gt;&lt;tt&gt;sarvell model.3ds&lt;/tt&gt; démarre avec ce modèle, comme Fichier &amp;rarr;
Ouvrir l’ouvrirait&#xa0;; &lt;tt&gt;--sides N&lt;/tt&gt; et &lt;tt&gt;--twist N&lt;/tt&gt; démarrent avec
un autre anneau.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --snapshot ring.png --size 1920x1080&lt;/tt&gt; dessine la première
image que la fenêtre afficherait, à cette taille (578x367 par défaut, jusqu’à
8192 par côté), dans le fichier, et se termine, sans fenêtre ni affichage&#xa0;;
l’extension choisit PNG, JPEG ou BMP. &lt;tt&gt;--frame-model&lt;/tt&gt; fait remplir
l’image par le modèle, et &lt;tt&gt;--hide-ring&lt;/tt&gt; laisse l’anneau de côté, pour la
fenêtre aussi.&lt;/p&gt;
&lt;p&gt;&lt;tt&gt;sarvell --export ring.stl --sides 5 --twist 2&lt;/tt&gt; écrit l’anneau en
solide fermé et se termine, sans avoir besoin d’affichage. Son format est celui
que nomme &lt;tt&gt;--export-format&lt;/tt&gt;, %1&#xa0;; sans cette option, le premier
d’entre eux que prend l’extension du fichier. &lt;tt&gt;--export-size&lt;/tt&gt;
donne la largeur sur laquelle il repose en millimètres et
&lt;tt&gt;--export-steps&lt;/tt&gt; le nombre de pas autour de l’anneau.&lt;/p&gt;
&lt;p&gt;Une erreur dans une option se termine avec le code 2 et en dit la raison&#xa0;;
un fichier qui ne peut être écrit ou lu, avec le code 1.
&lt;tt&gt;sarvell --help&lt;/tt&gt; liste toutes les options.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>Opens one of the models opened last, latest first; two of one name show the folders that tell them apart. One that can no longer be opened is taken off once you have been told why. Clear Menu forgets them all.</source>
        <translation>Ouvre l’un des derniers modèles ouverts, le plus récent en premier&#xa0;; deux de même nom montrent les dossiers qui les distinguent. Celui qui ne peut plus être ouvert est retiré une fois que vous en avez appris la raison. Effacer la liste les oublie tous.</translation>
    </message>
    <message>
        <source>Brings the camera nearer, as a notch of the mouse wheel does about the view&apos;s centre. Ctrl+= does it too, and the keypad&apos;s +.</source>
        <translation>Rapproche la caméra, comme un cran de la molette autour du centre de la vue. Ctrl+= le fait aussi, et le + du pavé numérique.</translation>
    </message>
    <message>
        <source>Moves the camera, from the direction it looks in, so that the box about the model as it shows now is in the middle of the view and its larger side takes 80&amp;nbsp;% of the view&apos;s smaller side. With the ring hidden, the view shows the model alone.</source>
        <translation>Déplace la caméra, dans la direction où elle regarde, pour que la boîte autour du modèle tel qu’il est affiché soit au milieu de la vue et que son plus grand côté occupe 80&amp;nbsp;% du plus petit côté de la vue. Anneau masqué, la vue montre le modèle seul.</translation>
    </message>
    <message>
        <source>Shows the view alone on the whole screen, without the menus, the tool bar, the spin boxes and the status bar; Esc, or this again, brings them back.</source>
        <translation>Montre la vue seule sur tout l’écran, sans les menus, la barre d’outils, les compteurs ni la barre d’état&#xa0;; Échap, ou cette commande à nouveau, les ramène.</translation>
    </message>
    <message>
        <source>View &amp;rarr; Fit Model into the Ring</source>
        <translation>Affichage &amp;rarr; Ajuster le modèle à l’anneau</translation>
    </message>
    <message>
        <source>Scales the model to fill the ring&apos;s hole and stands it upright, or puts it back as the start-up model stands, in its file&apos;s own units.</source>
        <translation>Met le modèle à l’échelle du trou de l’anneau et le redresse, ou le remet tel que se tient le modèle de départ, dans les unités de son fichier.</translation>
    </message>
    <message>
        <source>Plays or pauses the model. It plays at 30 frames a second times the speed; the status bar says which frame shows. For a model in which nothing moves, Play, the steps and Speed are not offered.</source>
        <translation>Lance ou met en pause le modèle. Il joue à 30 images par seconde multipliées par la vitesse&#xa0;; la barre d’état indique l’image affichée. Pour un modèle où rien ne bouge, Lecture, les pas et Vitesse ne sont pas proposés.</translation>
    </message>
    <message>
        <source>Fit Model into the Ring</source>
        <translation>Ajuster le modèle à l’anneau</translation>
    </message>
    <message>
        <source>Plays another model inside the ring (%1; see &lt;a href=&quot;#formats&quot;&gt;Model formats&lt;/a&gt;), fitted into its hole and upright, in its own materials and the images of their texture maps, looked for in the model file&apos;s own folder by file name whatever their case (any folder the name gives is left out). A material whose image is not there or cannot be read shows its own colours, and the status bar names those images. A file named on the command line, or dropped on the window, opens the same way.</source>
        <translation>Joue un autre modèle dans l’anneau (%1&#xa0;; voir &lt;a href=&quot;#formats&quot;&gt;Formats de modèle&lt;/a&gt;), ajusté dans son trou et debout, dans ses propres matériaux et avec les images de leurs textures, cherchées dans le dossier du fichier du modèle par nom de fichier, quelle qu’en soit la casse (tout dossier que donne le nom est ignoré). Un matériau dont l’image est absente ou illisible montre ses propres couleurs, et la barre d’état nomme ces images. Un fichier nommé sur la ligne de commande, ou déposé sur la fenêtre, s’ouvre de la même façon.</translation>
    </message>
    <message>
        <source>File &amp;rarr; Reload</source>
        <translation>Fichier &amp;rarr; Recharger</translation>
    </message>
    <message>
        <source>Reads the model file open again, the camera kept. A model file that changes on disk is read again by itself once the writing has stopped for half a second; the status bar says so.</source>
        <translation>Relit le fichier du modèle ouvert, la caméra gardée. Un fichier de modèle qui change sur le disque est relu de lui-même dès que l’écriture s’est arrêtée une demi-seconde ; la barre d’état le dit.</translation>
    </message>
    <message>
        <source>Puts the camera back where it started: no turn, no zoom, no pan. The model, the ring and the playing stay. With the ring hidden and a model file open, the model is framed from there, as it was when it opened.</source>
        <translation>Remet la caméra comme au démarrage&#xa0;: sans rotation, zoom ni déplacement. Le modèle, l’anneau et la lecture restent. L’anneau masqué et un fichier de modèle ouvert, le modèle est cadré depuis là, comme à son ouverture.</translation>
    </message>
    <message>
        <source>Shows or hides the ring, remembered for the next start. With the ring hidden, a model opened is framed at once.</source>
        <translation>Affiche ou masque l’anneau, mémorisé pour le prochain démarrage. L’anneau masqué, un modèle ouvert est cadré aussitôt.</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>View options</source>
        <translation>Options d’affichage</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Frise du temps</translation>
    </message>
    <message>
        <source>View &amp;rarr; %1</source>
        <translation>Affichage &amp;rarr; %1</translation>
    </message>
    <message>
        <source>Remembered.</source>
        <translation>Mémorisé.</translation>
    </message>
    <message>
        <source>&lt;p&gt;How the model is shown, in the View menu and on the command line alike, for the window and &lt;tt&gt;--snapshot&lt;/tt&gt;; the keypad&apos;s 1, 3 and 7 look from the front, the right and the top, with Ctrl from the opposite side, and 9 from a corner. Dragging the slider beside the frame counter pauses the model on the frame it shows.&lt;/p&gt;
</source>
        <translation>&lt;p&gt;Comment le modèle est montré, dans le menu Affichage comme sur la ligne de commande, pour la fenêtre et &lt;tt&gt;--snapshot&lt;/tt&gt; ; les touches 1, 3 et 7 du pavé numérique regardent de face, de droite et de dessus, avec Ctrl du côté opposé, et 9 depuis un coin. Faire glisser le curseur à côté du compteur d’images met le modèle en pause sur l’image qu’il montre.&lt;/p&gt;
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
&lt;h3&gt;&lt;a name=&quot;settings&quot;&gt;&lt;/a&gt;Paramètres mémorisés&lt;/h3&gt;
&lt;p&gt;Sarvell se souvient de la position et de la taille de sa fenêtre, des
dossiers où ses dialogues Ouvrir, Enregistrer sous et Exporter l’anneau se
trouvaient en dernier, des derniers modèles ouverts (Fichier &amp;rarr; Modèles
récents), de l’anneau affiché ou non, et des options d’affichage que le tableau
ci-dessus dit mémorisées. Chaque démarrage affiche Côtés %1 et Torsion %2.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>File &amp;rarr; Model Information...</source>
        <translation>Fichier &amp;rarr; Informations sur le modèle...</translation>
    </message>
    <message>
        <source>Shows what the model shown holds: its file and format, its meshes, faces (the triangles drawn), vertices and materials, the texture images found and missing, its animations with their lengths and its box in the file&apos;s own units and axes. &lt;tt&gt;sarvell --info FILE&lt;/tt&gt; prints the same as JSON.</source>
        <translation>Montre ce que contient le modèle affiché : son fichier et son format, ses maillages, ses faces (les triangles dessinés), ses sommets et ses matériaux, les images de texture trouvées et manquantes, ses animations avec leur durée et sa boîte dans les unités et les axes du fichier. &lt;tt&gt;sarvell --info FICHIER&lt;/tt&gt; affiche la même chose en JSON.</translation>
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
&lt;h3&gt;&lt;a name=&quot;formats&quot;&gt;&lt;/a&gt;Formats de modèle&lt;/h3&gt;
&lt;p&gt;Fichier &amp;rarr; Ouvrir, la ligne de commande et le dépôt acceptent les modèles
%1, reconnus à leur suffixe quelle qu’en soit la casse&#xa0;; un fichier d’un autre
suffixe, ou sans suffixe, est lu selon ce qu’il contient, et celui qui n’est
pas un modèle que Sarvell lit est refusé en le disant. Leurs images sont à côté
du fichier ou contenues dans celui-ci. Les modèles %2 sont pris avec z vers le
haut, %3 avec y&#xa0;; %4 disent eux-mêmes où est le haut.&lt;/p&gt;
&lt;p&gt;Les modèles %5 sont lus par un programme à part, &lt;tt&gt;sarvell-reader&lt;/tt&gt;&#xa0;: un
fichier qui le fait planter, épuiser sa mémoire ou ne rien écrire pendant 20
secondes est refusé avec la raison, et le modèle en cours continue de jouer.&lt;/p&gt;
&lt;p&gt;La première animation d’un modèle joue à son propre rythme. Un maillage à
peau suit ses articulations, chaque point déplacé par les articulations qui
pèsent sur lui. Les couleurs qu’un modèle donne à ses points s’affichent,
éclairées, dans les couleurs de ses matériaux&#xa0;; les points sont dessinés
larges de 3 pixels et les lignes d’un pixel, dans leurs couleurs. Un fichier
que la bibliothèque trouve incomplet montre ce qu’il contient, et la barre
d’état dit pourquoi.&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>View &amp;rarr; Animation</source>
        <translation>Affichage &amp;rarr; Animation</translation>
    </message>
    <message>
        <source>Lists the model&apos;s animations by name when it has more than one; the one chosen plays from its start. &lt;tt&gt;--animation N&lt;/tt&gt; chooses the Nth, counted from 1.</source>
        <translation>Liste les animations du modèle par leur nom quand il en a plus d’une ; celle choisie joue depuis son début. &lt;tt&gt;--animation N&lt;/tt&gt; choisit la N-ième, comptée à partir de 1.</translation>
    </message>
</context>
<context>
    <name>ImportFormat</name>
    <message>
        <source>3D models (%1)</source>
        <translation>Modèles 3D (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>3DS models</source>
        <translation>Modèles 3DS</translation>
    </message>
    <message>
        <source>Wavefront OBJ models</source>
        <translation>Modèles Wavefront OBJ</translation>
    </message>
    <message>
        <source>STL models</source>
        <translation>Modèles STL</translation>
    </message>
    <message>
        <source>PLY models</source>
        <translation>Modèles PLY</translation>
    </message>
    <message>
        <source>glTF models</source>
        <translation>Modèles glTF</translation>
    </message>
    <message>
        <source>COLLADA models</source>
        <translation>Modèles COLLADA</translation>
    </message>
    <message>
        <source>FBX models</source>
        <translation>Modèles FBX</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Frame %1 of %2</source>
        <translation>Image %1 sur %2</translation>
    </message>
    <message>
        <source>Sarvell</source>
        <translation>Sarvell</translation>
    </message>
    <message>
        <source>SideNum</source>
        <translation>Côtés</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Export Ring</source>
        <translation>Exporter l’anneau</translation>
    </message>
    <message>
        <source>&amp;Export Ring...</source>
        <translation>E&amp;xporter l’anneau...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer...</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Lecture</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Step Forward</source>
        <translation>Avancer d’une image</translation>
    </message>
    <message>
        <source>Step &amp;Forward</source>
        <translation>Ava&amp;ncer d’une image</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Step Back</source>
        <translation>Reculer d’une image</translation>
    </message>
    <message>
        <source>Step &amp;Back</source>
        <translation>&amp;Reculer d’une image</translation>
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
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Sommaire...</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>&amp;Index...</source>
        <translation>&amp;Index...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Vitesse</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Open Model</source>
        <translation>Ouvrir un modèle</translation>
    </message>
    <message>
        <source>Could not open model</source>
        <translation>Impossible d’ouvrir le modèle</translation>
    </message>
    <message>
        <source>%1:
%2.</source>
        <translation>%1&#xa0;:
%2.</translation>
    </message>
    <message>
        <source>Could not save snapshot</source>
        <translation>Impossible d’enregistrer la capture</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Save Snapshot As</source>
        <translation>Enregistrer la capture sous</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>Could not print</source>
        <translation>Impossible d’imprimer</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>L’imprimante n’a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>About Sarvell</source>
        <translation>À propos de Sarvell</translation>
    </message>
    <message>
        <source>Could not export ring</source>
        <translation>Impossible d’exporter l’anneau</translation>
    </message>
    <message>
        <source>Exported ring</source>
        <translation>Anneau exporté</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>JPEG image (*.jpg *.jpeg)</source>
        <translation>Image JPEG (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>BMP image (*.bmp)</source>
        <translation>Image BMP (*.bmp)</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Recent Models</source>
        <translation>Modèles &amp;récents</translation>
    </message>
    <message>
        <source>&amp;Clear Menu</source>
        <translation>&amp;Effacer la liste</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>Enregistré sous %1</translation>
    </message>
    <message>
        <source>Sarvell snapshot</source>
        <translation>Capture Sarvell</translation>
    </message>
    <message>
        <source>1 texture image not found beside %1: %2</source>
        <translation>1 image de texture introuvable à côté de %1 : %2</translation>
    </message>
    <message>
        <source>%1 texture images not found beside %2: %3</source>
        <translation>%1 images de texture introuvables à côté de %2 : %3</translation>
    </message>
    <message>
        <source>1 texture image not readable: %1</source>
        <translation>1 image de texture illisible : %1</translation>
    </message>
    <message>
        <source>%1 texture images not readable: %2</source>
        <translation>%1 images de texture illisibles : %2</translation>
    </message>
    <message>
        <source>%1 of its texture images left plain: together they would take over %2 MB</source>
        <translation>%1 de ses images de texture laissées de côté : ensemble, elles prendraient plus de %2 Mo</translation>
    </message>
    <message>
        <source>Settings are not remembered: %1 cannot be written.</source>
        <translation>Les réglages ne sont pas retenus : %1 ne peut pas être écrit.</translation>
    </message>
    <message>
        <source>it holds nothing to draw</source>
        <translation>il ne contient rien à dessiner</translation>
    </message>
    <message>
        <source>Printed to %1</source>
        <translation>Imprimé dans %1</translation>
    </message>
    <message>
        <source>Sent to the printer %1</source>
        <translation>Envoyé à l’imprimante %1</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Z&amp;oom arrière</translation>
    </message>
    <message>
        <source>Reset View</source>
        <translation>Réinitialiser la vue</translation>
    </message>
    <message>
        <source>&amp;Reset View</source>
        <translation>Réinitialiser la v&amp;ue</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Frame Model</source>
        <translation>Cadrer le modèle</translation>
    </message>
    <message>
        <source>Fra&amp;me Model</source>
        <translation>Cadrer le &amp;modèle</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Show Ring</source>
        <translation>Afficher l’anneau</translation>
    </message>
    <message>
        <source>Show Rin&amp;g</source>
        <translation>Afficher l’ann&amp;eau</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message>
        <source>F&amp;ull Screen</source>
        <translation>&amp;Plein écran</translation>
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
        <translation>Il n’y a pas de modèle à cadrer.</translation>
    </message>
    <message>
        <source>%1 is not opened: %2 is still being read.</source>
        <translation>%1 n’est pas ouvert : %2 est encore en cours de lecture.</translation>
    </message>
    <message>
        <source>%1: the file is cut short, it holds %2 of the %3 bytes it declares; what lies whole before the cut is shown</source>
        <translation>%1&#xa0;: le fichier est tronqué, il contient %2 des %3 octets qu’il annonce&#xa0;; ce qui est entier avant la coupure est affiché</translation>
    </message>
    <message>
        <source>Nothing in the model shown moves: there is nothing to play.</source>
        <translation>Rien ne bouge dans le modèle affiché&#xa0;: il n’y a rien à lire.</translation>
    </message>
    <message>
        <source>Fit Model into the Ring</source>
        <translation>Ajuster le modèle à l’anneau</translation>
    </message>
    <message>
        <source>Fi&amp;t Model into the Ring</source>
        <translation>&amp;Ajuster le modèle à l’anneau</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <comment>a recent model&apos;s name, then its folders</comment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Scales the model to fill the ring&apos;s hole and stands it upright; unchecked, it stands as the start-up model does, in its file&apos;s own units</source>
        <translation>Met le modèle à l’échelle du trou de l’anneau et le redresse&#xa0;; décoché, il se tient comme le modèle de départ, dans les unités de son fichier</translation>
    </message>
    <message>
        <source>No model is shown: there is nothing to play.</source>
        <translation>Aucun modèle n’est affiché&#xa0;: il n’y a rien à lire.</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Sarvell %1&lt;/h3&gt;&lt;p&gt;A viewer of a twisted ring: a regular polygon swept once round a circle while it turns, with an animated 3D model inside it, from a %2 file.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Sarvell %1&lt;/h3&gt;&lt;p&gt;Une visionneuse d’anneau torsadé&#xa0;: un polygone régulier balayé une fois autour d’un cercle en tournant sur lui-même, avec un modèle 3D animé à l’intérieur, tiré d’un fichier %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Re&amp;load</source>
        <translation>Re&amp;charger</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>No model file is open to read again.</source>
        <translation>Aucun fichier de modèle n’est ouvert à relire.</translation>
    </message>
    <message>
        <source>%1 changed on disk and was read again.</source>
        <translation>%1 a changé sur le disque et a été relu.</translation>
    </message>
    <message>
        <source>Could not read %1 again: %2.</source>
        <translation>Impossible de relire %1 : %2.</translation>
    </message>
    <message>
        <source>Background Colour</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Informations sur le modèle</translation>
    </message>
    <message>
        <source>Model &amp;Information...</source>
        <translation>Informations sur le &amp;modèle...</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>%1: %2; what it holds is shown</source>
        <translation>%1&#xa0;: %2&#xa0;; ce qu’il contient est affiché</translation>
    </message>
    <message>
        <source>A&amp;nimation</source>
        <translation>An&amp;imation</translation>
    </message>
    <message>
        <source>Animation %1</source>
        <translation>Animation %1</translation>
    </message>
    <message>
        <source>it has no animation %1, only %2</source>
        <translation>il n’a pas d’animation %1, seulement %2</translation>
    </message>
</context>
<context>
    <name>ModelInformationDialog</name>
    <message>
        <source>none</source>
        <translation>aucune</translation>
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
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>read by its content</source>
        <translation>lu d’après son contenu</translation>
    </message>
    <message>
        <source>Meshes</source>
        <translation>Maillages</translation>
    </message>
    <message>
        <source>Faces</source>
        <translation>Faces</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Vertices</source>
        <translation>Sommets</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Matériaux</translation>
    </message>
    <message>
        <source>Texture images found</source>
        <translation>Images de texture trouvées</translation>
    </message>
    <message>
        <source>Texture images missing</source>
        <translation>Images de texture manquantes</translation>
    </message>
    <message>
        <source>Texture images not readable</source>
        <translation>Images de texture illisibles</translation>
    </message>
    <message>
        <source>Animations</source>
        <translation>Animations</translation>
    </message>
    <message>
        <source>Box, lowest corner</source>
        <translation>Boîte, coin le plus bas</translation>
    </message>
    <message>
        <source>Box, highest corner</source>
        <translation>Boîte, coin le plus haut</translation>
    </message>
    <message>
        <source>Model Information</source>
        <translation>Informations sur le modèle</translation>
    </message>
</context>
<context>
    <name>ModelReason</name>
    <message>
        <source>it is not a 3DS file lib3ds can read</source>
        <translation>ce n’est pas un fichier 3DS que lib3ds sait lire</translation>
    </message>
    <message>
        <source>it is too short to be a 3DS file</source>
        <translation>il est trop court pour être un fichier 3DS</translation>
    </message>
    <message>
        <source>it does not begin with a 3DS main chunk</source>
        <translation>il ne commence pas par un bloc principal 3DS</translation>
    </message>
    <message>
        <source>its main chunk is shorter than a chunk header</source>
        <translation>son bloc principal est plus court qu’un en-tête de bloc</translation>
    </message>
    <message>
        <source>its main chunk declares %1 bytes, but it holds %2</source>
        <translation>son bloc principal annonce %1 octets, mais il en contient %2</translation>
    </message>
    <message>
        <source>a gradient at byte %1 holds more than %2 colours of one kind</source>
        <translation>un dégradé à l’octet %1 contient plus de %2 couleurs d’une même sorte</translation>
    </message>
    <message>
        <source>the mesh &quot;%2&quot; at byte %1 has a face naming point %3 of its %4 points</source>
        <translation>le maillage «&#xa0;%2&#xa0;» à l’octet %1 a une face qui désigne le point %3 de ses %4 points</translation>
    </message>
    <message>
        <source>a face list at byte %1 counts more faces than its chunk holds</source>
        <translation>une liste de faces à l’octet %1 compte plus de faces que son bloc n’en contient</translation>
    </message>
    <message>
        <source>the smoothing groups at byte %1 are fewer than the mesh&apos;s faces</source>
        <translation>les groupes de lissage à l’octet %1 sont moins nombreux que les faces du maillage</translation>
    </message>
    <message>
        <source>a material group at byte %1 counts more faces than its chunk holds</source>
        <translation>un groupe de matériau à l’octet %1 compte plus de faces que son bloc n’en contient</translation>
    </message>
    <message>
        <source>a material group at byte %1 names face %2 of the mesh&apos;s %3 faces</source>
        <translation>un groupe de matériau à l’octet %1 désigne la face %2 des %3 faces du maillage</translation>
    </message>
    <message>
        <source>the keyframer node at byte %1 is one more than the %2 nodes read</source>
        <translation>le nœud d’animation à l’octet %1 est un de plus que les %2 nœuds lus</translation>
    </message>
    <message>
        <source>a track at byte %1 declares %2 keys; at most %3 are read</source>
        <translation>une piste à l’octet %1 annonce %2 clés&#xa0;; %3 au plus sont lues</translation>
    </message>
    <message>
        <source>the keys of the track at byte %1 run past the end of its chunk</source>
        <translation>les clés de la piste à l’octet %1 dépassent la fin de son bloc</translation>
    </message>
    <message>
        <source>a track at byte %1 has a key at frame %2, beyond frame ±%3</source>
        <translation>une piste à l’octet %1 a une clé à l’image %2, au-delà de l’image ±%3</translation>
    </message>
    <message>
        <source>a track at byte %1 brings its node&apos;s keys of that kind to %2; at most %3 are read</source>
        <translation>une piste à l’octet %1 porte les clés de cette sorte de son nœud à %2&#xa0;; %3 au plus sont lues</translation>
    </message>
    <message>
        <source>a repeating track at byte %1 has all its keys at frame %2, so it spans no frames</source>
        <translation>une piste répétée à l’octet %1 a toutes ses clés à l’image %2 et ne couvre donc aucune image</translation>
    </message>
    <message>
        <source>its keyframer&apos;s nodes are their own parents: node %1 descends from itself</source>
        <translation>les nœuds de son animation sont leurs propres parents&#xa0;: le nœud %1 descend de lui-même</translation>
    </message>
    <message>
        <source>its nodes draw %1 faces, more than the %2 the viewer draws</source>
        <translation>ses nœuds dessinent %1 faces, plus que les %2 que la visionneuse dessine</translation>
    </message>
    <message>
        <source>the chunk at byte %1 is too short for its own fields</source>
        <translation>le bloc à l’octet %1 est trop court pour ses propres champs</translation>
    </message>
    <message>
        <source>a chunk header at byte %1 runs past the end of the chunk that holds it</source>
        <translation>un en-tête de bloc à l’octet %1 dépasse la fin du bloc qui le contient</translation>
    </message>
    <message>
        <source>the chunk at byte %1 holds more than %2 chunks</source>
        <translation>le bloc à l’octet %1 contient plus de %2 blocs</translation>
    </message>
    <message>
        <source>a chunk at byte %1 is shorter than its own header</source>
        <translation>un bloc à l’octet %1 est plus court que son propre en-tête</translation>
    </message>
    <message>
        <source>a chunk at byte %1 runs past the end of the chunk that holds it</source>
        <translation>un bloc à l’octet %1 dépasse la fin du bloc qui le contient</translation>
    </message>
    <message>
        <source>an array at byte %1 counts more items than its chunk holds</source>
        <translation>un tableau à l’octet %1 compte plus d’éléments que son bloc n’en contient</translation>
    </message>
    <message>
        <source>a name at byte %1 does not end within %2 characters or its chunk</source>
        <translation>un nom à l’octet %1 ne se termine pas en %2 caractères ou dans son bloc</translation>
    </message>
    <message>
        <source>it cannot be opened (%1)</source>
        <translation>il ne peut pas être ouvert (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is too large: its main chunk declares %1 bytes, and at most %2 are read</source>
        <translation>il est trop grand&#xa0;: son bloc principal annonce %1 octets, et %2 au plus sont lus</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>il ne peut pas être lu (%1)</translation>
    </message>
    <message>
        <source>there is not enough memory to read it</source>
        <translation>la mémoire ne suffit pas pour le lire</translation>
    </message>
    <message>
        <source>lib3ds could not read it</source>
        <translation>lib3ds n’a pas pu le lire</translation>
    </message>
    <message>
        <source>there is not enough memory for its textures</source>
        <translation>la mémoire ne suffit pas pour ses textures</translation>
    </message>
    <message>
        <source>the reader used more than %1 seconds of processor time</source>
        <translation>le programme de lecture a utilisé plus de %1 secondes de processeur</translation>
    </message>
    <message>
        <source>the reader stopped (signal %1)</source>
        <translation>le programme de lecture s’est arrêté (signal %1)</translation>
    </message>
    <message>
        <source>the reader ran out of memory (it may use %1 MB)</source>
        <translation>le programme de lecture a manqué de mémoire (il peut utiliser %1 Mo)</translation>
    </message>
    <message>
        <source>the reader ended with status %1</source>
        <translation>le programme de lecture s’est terminé avec le code %1</translation>
    </message>
    <message>
        <source>there is no reader program for this format</source>
        <translation>il n’y a pas de programme de lecture pour ce format</translation>
    </message>
    <message>
        <source>the reader could not be started (%1)</source>
        <translation>le programme de lecture n’a pas pu être démarré (%1)</translation>
    </message>
    <message>
        <source>the reader %1 could not be started (%2)</source>
        <translation>le programme de lecture %1 n’a pas pu être démarré (%2)</translation>
    </message>
    <message>
        <source>the reader made no progress for %1 seconds</source>
        <translation>le programme de lecture n’a pas avancé pendant %1 secondes</translation>
    </message>
    <message>
        <source>its reading was given up</source>
        <translation>sa lecture a été abandonnée</translation>
    </message>
    <message>
        <source>the reader&apos;s description is larger than %1 MB</source>
        <translation>la description du programme de lecture dépasse %1 Mo</translation>
    </message>
    <message>
        <source>there is not enough memory to hold the scene</source>
        <translation>il n’y a pas assez de mémoire pour contenir la scène</translation>
    </message>
    <message>
        <source>it holds more than %1 meshes to draw</source>
        <translation>il contient plus de %1 maillages à dessiner</translation>
    </message>
    <message>
        <source>it holds more than %1 nodes</source>
        <translation>il contient plus de %1 nœuds</translation>
    </message>
    <message>
        <source>its animation has more than %1 keys</source>
        <translation>son animation a plus de %1 clés</translation>
    </message>
    <message>
        <source>an image inside the file</source>
        <translation>une image à l’intérieur du fichier</translation>
    </message>
    <message>
        <source>%1 inside the file</source>
        <translation>%1 à l’intérieur du fichier</translation>
    </message>
    <message>
        <source>the face list of its mesh &quot;%1&quot; does not hold what it declares</source>
        <translation>la liste de faces de son maillage « %1 » ne contient pas ce qu’elle déclare</translation>
    </message>
    <message>
        <source>the description ends early</source>
        <translation>la description se termine trop tôt</translation>
    </message>
    <message>
        <source>the description holds a number that is not finite</source>
        <translation>la description contient un nombre qui n’est pas fini</translation>
    </message>
    <message>
        <source>the description holds a flag that is neither 0 nor 1</source>
        <translation>la description contient un indicateur qui n’est ni 0 ni 1</translation>
    </message>
    <message>
        <source>the description has a bad count of %1 (%2)</source>
        <translation>la description a un nombre incorrect de %1 (%2)</translation>
    </message>
    <message>
        <source>the description has an index past the end of its %1 (%2 of %3)</source>
        <translation>la description a un indice au-delà de la fin de ses %1 (%2 sur %3)</translation>
    </message>
    <message>
        <source>text bytes</source>
        <translation>octets de texte</translation>
    </message>
    <message>
        <source>the reader&apos;s output is not a scene description</source>
        <translation>la sortie du programme de lecture n’est pas une description de scène</translation>
    </message>
    <message>
        <source>the scene description is of version %1, and this viewer reads version %2</source>
        <translation>la description de scène est de version %1, et cette visionneuse lit la version %2</translation>
    </message>
    <message>
        <source>the description names an up axis that does not exist</source>
        <translation>la description nomme un axe vertical qui n’existe pas</translation>
    </message>
    <message>
        <source>images</source>
        <translation>images</translation>
    </message>
    <message>
        <source>image bytes</source>
        <translation>octets d’image</translation>
    </message>
    <message>
        <source>materials</source>
        <translation>matériaux</translation>
    </message>
    <message>
        <source>the description holds a material value outside 0 to 1</source>
        <translation>la description contient une valeur de matériau hors de 0 à 1</translation>
    </message>
    <message>
        <source>the description has an index past the end of its images</source>
        <translation>la description a un indice au-delà de la fin de ses images</translation>
    </message>
    <message>
        <source>bones</source>
        <translation>os</translation>
    </message>
    <message>
        <source>nodes</source>
        <translation>nœuds</translation>
    </message>
    <message>
        <source>weights</source>
        <translation>poids</translation>
    </message>
    <message>
        <source>vertices</source>
        <translation>sommets</translation>
    </message>
    <message>
        <source>meshes</source>
        <translation>maillages</translation>
    </message>
    <message>
        <source>the description has a face of %1 corners</source>
        <translation>la description a une face de %1 coins</translation>
    </message>
    <message>
        <source>faces</source>
        <translation>faces</translation>
    </message>
    <message>
        <source>the description has a node whose parent does not come before it</source>
        <translation>la description a un nœud dont le parent ne le précède pas</translation>
    </message>
    <message>
        <source>node meshes</source>
        <translation>maillages des nœuds</translation>
    </message>
    <message>
        <source>the description has an index past the end of its nodes</source>
        <translation>la description a un indice au-delà de la fin de ses nœuds</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>clés</translation>
    </message>
    <message>
        <source>the description has a key at %1 seconds, past the hour an animation may last</source>
        <translation>la description a une clé à %1 secondes, au-delà de l’heure que peut durer une animation</translation>
    </message>
    <message>
        <source>animations</source>
        <translation>animations</translation>
    </message>
    <message>
        <source>the description has an animation of %1 seconds</source>
        <translation>la description a une animation de %1 secondes</translation>
    </message>
    <message>
        <source>channels</source>
        <translation>canaux</translation>
    </message>
    <message>
        <source>the description is larger than %1 MB</source>
        <translation>la description dépasse %1 Mo</translation>
    </message>
    <message>
        <source>the description goes on past its end</source>
        <translation>la description continue au-delà de sa fin</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>le fichier est endommagé</translation>
    </message>
    <message>
        <source>it is not a file of that format</source>
        <translation>ce n’est pas un fichier de ce format</translation>
    </message>
    <message>
        <source>it holds no meshes</source>
        <translation>il ne contient aucun maillage</translation>
    </message>
    <message>
        <source>a part of it could not be read</source>
        <translation>une partie n’a pas pu être lue</translation>
    </message>
    <message>
        <source>it is not a model file Sarvell reads (%1)</source>
        <translation>ce n’est pas un fichier de modèle que Sarvell lit (%1)</translation>
    </message>
    <message>
        <source>its nodes draw %1 points and lines, more than the %2 the viewer draws</source>
        <translation>ses nœuds dessinent %1 points et lignes, plus que les %2 que la visionneuse dessine</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>le fichier est incomplet</translation>
    </message>
    <message>
        <source>the description holds a weight outside 0 to 1</source>
        <translation>la description contient un poids hors de 0 à 1</translation>
    </message>
    <message>
        <source>colours</source>
        <translation>couleurs</translation>
    </message>
    <message>
        <source>the description holds a vertex colour outside 0 to 1</source>
        <translation>la description contient une couleur de sommet hors de 0 à 1</translation>
    </message>
    <message>
        <source>the description names a way between keys that does not exist</source>
        <translation>la description nomme un passage entre clés qui n’existe pas</translation>
    </message>
</context>
<context>
    <name>OffscreenFrame</name>
    <message>
        <source>OpenGL here has no framebuffer objects.</source>
        <translation>Ici, OpenGL n’a pas d’objets framebuffer.</translation>
    </message>
    <message>
        <source>OpenGL here draws pictures of at most %1 × %1 pixels, not %2 × %3.</source>
        <translation>Ici, OpenGL dessine des images d’au plus %1 × %1 pixels, et non %2 × %3.</translation>
    </message>
    <message>
        <source>OpenGL could not make a picture of %1 × %2 pixels.</source>
        <translation>OpenGL n’a pas pu créer d’image de %1 × %2 pixels.</translation>
    </message>
</context>
<context>
    <name>RingExport</name>
    <message>
        <source>There is no ring to export.</source>
        <translation>Il n’y a pas d’anneau à exporter.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is too large to be written over where it stands</source>
        <translation>il est trop grand pour être réécrit sur place</translation>
    </message>
    <message>
        <source>there is not enough memory to keep its old contents</source>
        <translation>la mémoire manque pour garder son ancien contenu</translation>
    </message>
    <message>
        <source>%1; the file was damaged</source>
        <translation>%1 ; le fichier a été endommagé</translation>
    </message>
    <message>
        <source>%1; the file was left as it was</source>
        <translation>%1 ; le fichier est resté tel quel</translation>
    </message>
    <message>
        <source>%1; the file was damaged: its old contents could not be put back</source>
        <translation>%1 ; le fichier a été endommagé : son ancien contenu n’a pas pu être remis</translation>
    </message>
    <message>
        <source>it is another user&apos;s link in a shared folder</source>
        <translation>c’est le lien d’un autre utilisateur dans un dossier partagé</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it holds %1 bytes, and settings take at most %2</source>
        <translation>il contient %1 octets, et les réglages en prennent au plus %2</translation>
    </message>
    <message>
        <source>it cannot be read as settings</source>
        <translation>il ne se lit pas comme des réglages</translation>
    </message>
    <message>
        <source>Sarvell: the settings in %1 are not used: %2; they could not be set aside either, and nothing is remembered this time.</source>
        <translation>Sarvell : les réglages de %1 ne sont pas utilisés : %2 ; ils n’ont pas pu être mis de côté non plus, et rien n’est retenu cette fois.</translation>
    </message>
    <message>
        <source>Sarvell: the settings in %1 were set aside as %2 (%3); starting afresh.</source>
        <translation>Sarvell : les réglages de %1 ont été mis de côté sous %2 (%3) ; nouveau départ.</translation>
    </message>
</context>
<context>
    <name>Snapshot</name>
    <message>
        <source>the page could not be drawn</source>
        <translation>la page n’a pas pu être dessinée</translation>
    </message>
    <message>
        <source>the printer could not be started</source>
        <translation>l’imprimante n’a pas pu être démarrée</translation>
    </message>
</context>
<context>
    <name>ViewOptions</name>
    <message>
        <source>&amp;Shaded</source>
        <translation>&amp;Ombré</translation>
    </message>
    <message>
        <source>&amp;Wireframe</source>
        <translation>&amp;Fil de fer</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Shaded with &amp;Edges</source>
        <translation>Ombré avec &amp;arêtes</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>&amp;Points</source>
        <translation>&amp;Nuage de points</translation>
    </message>
    <message>
        <source>&amp;Front</source>
        <translation>&amp;Face</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Arrière</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Gauche</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Droite</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>Des&amp;sus</translation>
    </message>
    <message>
        <source>B&amp;ottom</source>
        <translation>Dess&amp;ous</translation>
    </message>
    <message>
        <source>&amp;Isometric</source>
        <translation>&amp;Isométrique</translation>
    </message>
    <message>
        <source>&amp;Draw As</source>
        <translation>&amp;Dessiner en</translation>
    </message>
    <message>
        <source>draw the model as %1; the ring keeps its look</source>
        <translation>dessiner le modèle en %1 ; l’anneau garde son aspect</translation>
    </message>
    <message>
        <source>Bac&amp;kground Colour...</source>
        <translation>Couleur de &amp;fond...</translation>
    </message>
    <message>
        <source>the colour behind the scene: a name or #rrggbb</source>
        <translation>la couleur derrière la scène : un nom ou #rrggbb</translation>
    </message>
    <message>
        <source>Standard &amp;Views</source>
        <translation>Vues &amp;standard</translation>
    </message>
    <message>
        <source>look at the scene&apos;s centre from the %1 side</source>
        <translation>regarder le centre de la scène du côté %1</translation>
    </message>
    <message>
        <source>Ort&amp;hographic</source>
        <translation>Ort&amp;hographique</translation>
    </message>
    <message>
        <source>a parallel projection instead of the perspective</source>
        <translation>une projection parallèle au lieu de la perspective</translation>
    </message>
    <message>
        <source>Light from the &amp;Camera</source>
        <translation>Lumière de la &amp;caméra</translation>
    </message>
    <message>
        <source>light the scene from the eye, both sides of each face</source>
        <translation>éclairer la scène depuis l’œil, les deux côtés de chaque face</translation>
    </message>
    <message>
        <source>F&amp;loor Grid</source>
        <translation>&amp;Grille au sol</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>a grid under the model at its lowest point</source>
        <translation>une grille sous le modèle, à son point le plus bas</translation>
    </message>
    <message>
        <source>A&amp;xes</source>
        <translation>Repère des a&amp;xes</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>the scene&apos;s axes in the lower left corner</source>
        <translation>les axes de la scène dans le coin inférieur gauche</translation>
    </message>
    <message>
        <source>show the model at that moment of its clock, paused</source>
        <translation>montrer le modèle à cet instant de son horloge, en pause</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &quot;%3&quot;.</source>
        <translation>--%1 prend %2, et non « %3 ».</translation>
    </message>
    <message>
        <source>--%1 takes a colour&apos;s name or #rrggbb, not &quot;%2&quot;.</source>
        <translation>--%1 prend un nom de couleur ou #rrggbb, et non « %2 ».</translation>
    </message>
    <message>
        <source>--%1 takes seconds from 0 to %2, not &quot;%3&quot;.</source>
        <translation>--%1 prend des secondes de 0 à %2, et non « %3 ».</translation>
    </message>
    <message>
        <source>--%1 takes no value.</source>
        <translation>--%1 ne prend pas de valeur.</translation>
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
        <translation>Axe &amp;X</translation>
    </message>
    <message>
        <source>&amp;Y</source>
        <translation>Axe &amp;Y</translation>
    </message>
    <message>
        <source>&amp;Z</source>
        <translation>Axe &amp;Z</translation>
    </message>
    <message>
        <source>&amp;Minus X</source>
        <translation>&amp;Moins X</translation>
    </message>
    <message>
        <source>M&amp;inus Y</source>
        <translation>M&amp;oins Y</translation>
    </message>
    <message>
        <source>Mi&amp;nus Z</source>
        <translation>Mo&amp;ins Z</translation>
    </message>
    <message>
        <source>Model &amp;Up Axis</source>
        <translation>Axe ver&amp;tical du modèle</translation>
    </message>
    <message>
        <source>which of the model&apos;s axes is up, %1, for the model open (as its format says)</source>
        <translation>quel axe du modèle est en haut, %1, pour le modèle ouvert (comme le dit son format)</translation>
    </message>
</context>
<context>
    <name>WindowStart</name>
    <message>
        <source>Sarvell needs a display to show its window, and none is set (DISPLAY is empty).</source>
        <translation>Sarvell a besoin d’un affichage pour montrer sa fenêtre, et aucun n’est défini (DISPLAY est vide).</translation>
    </message>
    <message>
        <source>Sarvell needs a display to show its window, and could not open &quot;%1&quot;.</source>
        <translation>Sarvell a besoin d’un affichage pour montrer sa fenêtre, et n’a pas pu ouvrir «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
</TS>

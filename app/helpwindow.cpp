#include "helpwindow.h"

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Sarvell Help"));
    resize(520, 560);
    setOpenLinks(true);
    setHtml(tr(R"(
<h2><a name="contents"></a>Sarvell</h2>
<p>Sarvell shows a twisted ring: a regular polygon swept once round a circle
while it turns, textured and lit, with an animated model playing inside it.</p>

<h3>Controls</h3>
<dl>
<dt><b>SideNum</b></dt><dd>The number of sides of the ring's cross-section,
3 to 99. The ring is rebuilt at once.</dd>
<dt><b>Twist</b></dt><dd>How many sides' worth the cross-section turns on its
way once round the ring, 0 to 99. The ring is rebuilt at once.</dd>
<dt><b>Dragging</b></dt><dd>Drag in the view with any mouse button to turn the
scene like a trackball: dragging right turns the near side to the right,
dragging down turns it down.</dd>
</dl>

<h3><a name="commands"></a>Commands</h3>
<table cellspacing="6">
<tr><td><b>File &rarr; New</b></td><td>Ctrl+N</td><td>Back to the start: SideNum 3, Twist 1, no rotation, the start-up model playing at 1&times;.</td></tr>
<tr><td><b>File &rarr; Open...</b></td><td>Ctrl+O</td><td>Plays another 3DS model inside the ring, fitted into its hole and upright, in its own materials and the images its materials name (looked for beside the file). A file named on the command line, or dropped on the window, opens the same way.</td></tr>
<tr><td><b>File &rarr; Save</b></td><td>Ctrl+S</td><td>Writes the view to SarvellSnapshot.png in the working folder.</td></tr>
<tr><td><b>File &rarr; Save As...</b></td><td></td><td>Writes the view to a file you choose, as PNG, JPEG or BMP.</td></tr>
<tr><td><b>File &rarr; Export Ring...</b></td><td></td><td>Writes the ring as it is shown, as a closed solid for 3D printing or a modelling program: binary or ASCII STL, OBJ (with normals and texture coordinates) or binary PLY, at an outer diameter you choose in millimetres (80 to start with) and 36 to 720 steps round the ring (360). See <a href="#export">Exported rings</a>.</td></tr>
<tr><td><b>File &rarr; Print...</b></td><td>Ctrl+P</td><td>Prints the view, as large as the page allows.</td></tr>
<tr><td><b>File &rarr; Exit</b></td><td></td><td>Closes the window and ends the program.</td></tr>
<tr><td><b>View &rarr; Fit Model</b></td><td></td><td>Fits the model into the ring's hole, upright, or puts it back as the start-up model stands.</td></tr>
<tr><td><b>View &rarr; Play</b></td><td>Space</td><td>Plays or pauses the model. It plays at 30 frames a second times the speed; the status bar says which frame shows.</td></tr>
<tr><td><b>View &rarr; Step Forward</b></td><td>.</td><td>Pauses on the next frame.</td></tr>
<tr><td><b>View &rarr; Step Back</b></td><td>,</td><td>Pauses on the frame before.</td></tr>
<tr><td><b>View &rarr; Speed</b></td><td></td><td>Plays at &frac14;&times;, &frac12;&times;, 1&times;, 2&times; or 4&times;.</td></tr>
<tr><td><b>Help &rarr; Contents...</b></td><td></td><td>This page.</td></tr>
<tr><td><b>Help &rarr; Index...</b></td><td></td><td>The index at the end of this page.</td></tr>
<tr><td><b>Help &rarr; About</b></td><td></td><td>The program's name and version.</td></tr>
</table>

<h3><a name="snapshots"></a>Snapshot files</h3>
<p>Save and Save As write the picture to a new file beside the snapshot and
put it in the snapshot's place only once it is complete, so a write that fails
half way (a full disk) leaves the previous snapshot as it was.</p>
<p>In a folder where no new file may be made but the snapshot file itself may
be written, the snapshot is written over in place instead. The previous
snapshot is then not protected: a write that fails half way leaves it
damaged.</p>
<p>When the snapshot's name is a symbolic link, the link stays and the file it
points to is replaced.</p>

<h3><a name="export"></a>Exported rings</h3>
<p>An exported ring is one closed surface with no holes: every corner is shared
by all the faces that meet there, and the ring closes on itself with exactly
the twist asked for (the view rounds it to whole degrees), so a slicer prints
it without repairs. Its faces are the view's, split into triangles, wound
counter-clockwise seen from outside. The file is written as a snapshot is: an
existing file is replaced only once the new one is complete.</p>
<p>Without the window: <tt>sarvell --export ring.stl --sides 5 --twist 2</tt>
writes the ring and ends, with no display needed. The suffix chooses the
format (<tt>.stl</tt> is binary STL); <tt>--export-size</tt> gives the outer
diameter in millimetres and <tt>--export-steps</tt> the steps round the
ring.</p>

<h3><a name="needs"></a>What Sarvell needs</h3>
<p>A display, and OpenGL with its fixed-function calls: any version below 3.2,
or a compatibility-profile context of 3.2 or later (OpenGL ES and core-profile
contexts will not do), with framebuffer objects and a depth buffer. Mesa's
software renderer is enough. Without a display Sarvell says so on the terminal
and ends; when the OpenGL it is given will not do, it says what it needs and
what it got, and ends, before its window opens.</p>

<h3><a name="index"></a>Index</h3>
<p><a href="#commands">About</a>, <a href="#commands">Commands</a>,
<a href="#contents">Controls</a>, <a href="#needs">Display</a>,
<a href="#contents">Dragging</a>,
<a href="#export">Export Ring</a>, <a href="#export">STL, OBJ, PLY</a>,
<a href="#commands">Exit</a>, <a href="#commands">Fit Model</a>,
<a href="#commands">Frames</a>, <a href="#commands">New</a>,
<a href="#commands">Open</a>, <a href="#needs">OpenGL</a>,
<a href="#commands">Pause</a>, <a href="#commands">Play</a>,
<a href="#commands">Print</a>,
<a href="#commands">Save</a>, <a href="#commands">Save As</a>,
<a href="#commands">Shortcuts</a>, <a href="#contents">SideNum</a>,
<a href="#commands">Speed</a>, <a href="#commands">Step</a>,
<a href="#snapshots">Snapshot files</a>, <a href="#snapshots">Symbolic links</a>,
<a href="#contents">Twist</a></p>
)"));
}

void HelpWindow::showContents()
{
    present();
    scrollToAnchor(QStringLiteral("contents"));
}

void HelpWindow::showIndex()
{
    present();
    scrollToAnchor(QStringLiteral("index"));
}

void HelpWindow::present()
{
    show();
    raise();
    activateWindow();
}

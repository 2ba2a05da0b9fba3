/*
 * Runs small command-line tools as child processes and turns their exit status and standard output
 * into results. Input and look-up calls build an xdotool argument list, a screenshot comes from
 * import, and close and ping requests go to the SARVELL_E2E_WM program. They all end in one
 * blocking runner, which points the child at this object's display, so nothing is kept between
 * calls.
 */
#include "desktop.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace
{

// Generous: a helper only waits this long when the machine is very busy.
constexpr int helperTimeoutMs = 120000;

QString idText(WindowId window)
{
    return QString::number(window);
}

} // namespace

// True only for a normal exit with code 0. Output is also filled when the exit code is not 0,
// which visibleWindows relies on; after a timeout or a failed start it is left untouched.
bool Desktop::run(const QString& program, const QStringList& arguments, QByteArray* output) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // What a sanitizer run preloads into the viewer is not for these tools.
    environment.remove(QStringLiteral("LD_PRELOAD"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(helperTimeoutMs)) {
        process.kill();
        // Waits again so that the killed child is gone before QProcess is destroyed.
        process.waitForFinished();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool Desktop::xdotool(const QStringList& arguments, QByteArray* output) const
{
    return run(QStringLiteral("xdotool"), arguments, output);
}

QList<WindowId> Desktop::visibleWindows(qint64 pid) const
{
    QByteArray output;
    // xdotool exits with 1 when nothing matches: that is an empty list.
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(pid)},
            &output);
    QList<WindowId> windows;
    // Output "12\n34\n" splits into "12", "34" and an empty piece; the number check drops that
    // last one.
    for (const QByteArray& line : output.split('\n')) {
        bool ok = false;
        const WindowId id = line.trimmed().toULongLong(&ok);
        if (ok)
            windows.append(id);
    }
    return windows;
}

// Empty on failure too, so a caller can't tell that from a window without a name.
QString Desktop::windowName(WindowId window) const
{
    QByteArray output;
    if (!xdotool({QStringLiteral("getwindowname"), idText(window)}, &output))
        return {};
    return QString::fromUtf8(output).trimmed();
}

QImage Desktop::screenshot(WindowId window) const
{
    QByteArray png;
    if (!run(QStringLiteral("import"),
             {QStringLiteral("-window"), idText(window), QStringLiteral("png:-")}, &png))
        return {};
    QImage image = QImage::fromData(png, "PNG");
    // One pixel format for every shot, with alpha always 0xff, lets colours be compared as whole
    // QRgb values.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool Desktop::focus(WindowId window) const
{
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), idText(window)});
}

// Each space-separated part becomes its own argument: "Up Up" is two presses, "ctrl+s" one chord.
bool Desktop::key(const QString& keys) const
{
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
        keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

bool Desktop::type(const QString& text) const
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), text});
}

// Only builds arguments, with the point relative to the window; callers append further xdotool
// commands to act there within the same process.
QStringList Desktop::at(WindowId window, QPoint point)
{
    return {QStringLiteral("mousemove"), QStringLiteral("--window"), idText(window),
            QString::number(point.x()), QString::number(point.y())};
}

bool Desktop::click(WindowId window, QPoint at, int button) const
{
    // The parameter hides the method of the same name, hence the qualified call.
    return xdotool(Desktop::at(window, at) +
                   QStringList{QStringLiteral("click"), QString::number(button)});
}

// One pointer motion between press and release, so that the viewer sees
// exactly one move event whatever the machine's load.
bool Desktop::drag(WindowId window, QPoint from, QPoint to, int button) const
{
    const QString b = QString::number(button);
    return xdotool(at(window, from) + QStringList{QStringLiteral("mousedown"), b} + at(window, to) +
                   QStringList{QStringLiteral("mouseup"), b});
}

bool Desktop::movePointer(WindowId window, QPoint to) const
{
    return xdotool(at(window, to));
}

bool Desktop::close(WindowId window) const
{
    return run(QStringLiteral(SARVELL_E2E_WM), {QStringLiteral("close"), idText(window)}, nullptr);
}

// The helper's exit code is the answer. The runner's own 120 s limit still applies, so a longer
// wait ends as false.
bool Desktop::answersPing(WindowId window, int seconds) const
{
    return run(QStringLiteral(SARVELL_E2E_WM),
               {QStringLiteral("ping"), idText(window), QString::number(seconds)}, nullptr);
}

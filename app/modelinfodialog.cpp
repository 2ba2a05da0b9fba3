/*
 * Turns a ModelInformation into an HTML table and puts that table in a modal message box.
 * modelInformationText gathers the rows, while small helpers format counts, lengths and
 * coordinates by the user's locale. Names read from the model are escaped before they reach row,
 * which pastes its arguments in as markup. Nothing is kept between calls.
 */
#include "modelinfodialog.h"

#include "modelinfo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(ModelInformationDialog)
};

QString row(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(label, value);
}

QString count(qsizetype n)
{
    return QLocale().toString(qlonglong(n));
}

QString names(const QStringList& list)
{
    // Escaping after the join works because the separator holds nothing HTML escapes. animationsOf
    // joins with a tag, so it has to escape name by name instead.
    return list.isEmpty() ? Text::tr("none") : list.join(QStringLiteral(", ")).toHtmlEscaped();
}

QString animationsOf(const ModelInformation& information)
{
    if (information.animations.isEmpty())
        return Text::tr("none");
    QStringList told;
    for (qsizetype i = 0; i < information.animations.size(); ++i) {
        const ModelInformation::Animation& animation = information.animations[i];
        // An animation without a name is numbered from 1: the one at index 0 shows as "Animation
        // 1".
        const QString name = animation.name.isEmpty() ? Text::tr("Animation %1").arg(i + 1)
                                                      : animation.name.toHtmlEscaped();
        // Both places are filled in one pass, so a "%2" inside a name stays as it is and does not
        // take the length. Four significant digits: 12.3456 becomes 12.35 in an English locale.
        told << Text::tr("%1 (%2 s)").arg(name, QLocale().toString(animation.seconds, 'g', 4));
    }
    return told.join(QStringLiteral("<br>"));
}

QString pointOf(const Scene::Vector& v)
{
    return QStringLiteral("(%1, %2, %3)")
        .arg(QLocale().toString(double(v[0]), 'g', 6), QLocale().toString(double(v[1]), 'g', 6),
             QLocale().toString(double(v[2]), 'g', 6));
}

} // namespace

QString modelInformationText(const ModelInformation& information)
{
    QString rows;
    rows += row(Text::tr("File"), information.file.toHtmlEscaped());
    rows += row(Text::tr("Format"),
                information.format.isEmpty() ? Text::tr("read by its content") : information.format);
    rows += row(Text::tr("Meshes"), count(information.meshes));
    rows += row(Text::tr("Faces"), count(information.faces));
    // Lines and points get a row only when there are some; meshes and faces show even a zero.
    if (information.lines > 0)
        rows += row(Text::tr("Lines"), count(information.lines));
    if (information.points > 0)
        rows += row(Text::tr("Points"), count(information.points));
    rows += row(Text::tr("Vertices"), count(information.vertices));
    rows += row(Text::tr("Materials"), count(information.materials));
    rows += row(Text::tr("Texture images found"), names(information.texturesFound));
    rows += row(Text::tr("Texture images missing"), names(information.texturesMissing));
    if (!information.texturesUnreadable.isEmpty())
        rows += row(Text::tr("Texture images not readable"), names(information.texturesUnreadable));
    rows += row(Text::tr("Animations"), animationsOf(information));
    // An empty box has no corners to tell, so both rows are left out.
    if (!information.bounds.empty) {
        rows += row(Text::tr("Box, lowest corner"), pointOf(information.bounds.min));
        rows += row(Text::tr("Box, highest corner"), pointOf(information.bounds.max));
    }
    return QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows);
}

void showModelInformation(QWidget* parent, const ModelInformation& information)
{
    QMessageBox box(QMessageBox::Information, Text::tr("Model Information"),
                    modelInformationText(information), QMessageBox::Close, parent);
    box.setObjectName(QStringLiteral("modelInformationDialog"));
    // Set outright, so the table does not depend on Qt guessing the format from the text.
    box.setTextFormat(Qt::RichText);
    // Blocks until the box is closed, which is why it can live on the stack.
    box.exec();
}

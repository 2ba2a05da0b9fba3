#include "elidedlabel.h"

#include <QResizeEvent>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Clear of the status bar's edge, as a passing message is.
    setContentsMargins(4, 0, 0, 0);
    // However long the text, the window is not made wider for it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setLines(const QStringList& lines)
{
    whole = lines.join(QStringLiteral("; "));
    // A tool tip that looks like markup is drawn as markup: each line is
    // given as text inside markup of its own.
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    setToolTip(lines.isEmpty() ? QString()
                               : QStringLiteral("<p>%1</p>")
                                     .arg(escaped.join(QStringLiteral("<br>"))));
    showElided();
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void ElidedLabel::showElided()
{
    QLabel::setText(fontMetrics().elidedText(whole, Qt::ElideRight, contentsRect().width()));
}

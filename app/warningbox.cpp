#include "warningbox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

void warnWithDetail(QWidget* parent, const QString& text, const QString& detail,
                    QMessageBox::Icon icon, const QString& more)
{
    QMessageBox box(icon, QStringLiteral("Sarvell"), QString(), QMessageBox::Ok,
                    parent);
    // Names are shown as spelled: a folder's name that reads as markup
    // would otherwise be drawn, loading any file it names.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(detail);
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    // A plain text box of its own, shown as written.
    if (!more.isEmpty())
        box.setDetailedText(more);
    const QString firstLine = detail.section(QLatin1Char('\n'), 0, 0);
    const QScreen* screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().width() * 9 / 10 : 1000;
    const int wanted = box.fontMetrics().horizontalAdvance(firstLine) + 120; // icon and margins
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(std::min(wanted, available), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

#pragma once

#include <QMessageBox>
#include <QString>

// A box titled Sarvell, a warning unless icon says otherwise: text, then detail as its informative text,
// the box wide enough for detail's first line (a path, mostly) to show
// whole as far as the screen allows. Both are shown as plain text.
// More, when given, is behind the box's Details button: what a library said,
// in its own words.
void warnWithDetail(QWidget* parent, const QString& text, const QString& detail,
                    QMessageBox::Icon icon = QMessageBox::Warning, const QString& more = {});

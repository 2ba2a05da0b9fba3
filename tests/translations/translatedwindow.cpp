// The viewer's window as the viewer starts it, in the language the
// environment asks for, with its help open and its export dialog made:
// writes their texts to stdout as JSON, with the language installed (""
// for English) and the text of Qt's own Cancel button.
#include "exportdialog.h"
#include "mainform.h"
#include "translator.h"
#include "windowtexts.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::optional<Translation> installed = installTranslations();
    MainForm window;
    window.helpContentsAction->trigger();
    QJsonObject texts = windowTexts(window);
    texts.insert(QStringLiteral("exportDialog"), dialogTexts(ExportDialog(&window)));
    texts.insert(QStringLiteral("language"), installed ? installed->language : QString());
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    texts.insert(QStringLiteral("qtCancel"), buttons.button(QDialogButtonBox::Cancel)->text());
    const QByteArray json = QJsonDocument(texts).toJson();
    return std::fwrite(json.constData(), 1, json.size(), stdout) == size_t(json.size()) ? 0 : 1;
}

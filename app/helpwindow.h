#pragma once

#include <QStringList>
#include <QTextBrowser>

// The one help window: what every control and command does.
class HelpWindow : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

    void showContents();
    void showIndex();

    // The anchor each index term links to, in the page's anchors.
    static QStringList indexAnchors();

protected:
    // The page is shown again in the language now installed.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void present();
    void showTexts();
    // The command table: one row per menu entry, with the shortcut the
    // window's action has.
    QString commandTable() const;
    // The view options' table: entry, key, command line, what it does.
    QString viewOptionsTable() const;
    // The index's terms in the alphabetical order of the language shown.
    static QString index();
};

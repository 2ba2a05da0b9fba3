#pragma once

#include <QTextBrowser>

// The one help window: what every control and command does.
class HelpWindow : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent);

    void showContents();
    void showIndex();

private:
    void present();
};

#pragma once

#include <QLabel>
#include <QStringList>

// A label of one line that takes the room it is given and no more: its
// text is cut short with "…" where it does not fit, and its tool tip says
// it whole. Shows plain text, whatever the text looks like.
class ElidedLabel : public QLabel
{
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // Shows lines one after the other, "; " between them; the tool tip has
    // one line each. No lines: empty, and no tool tip.
    void setLines(const QStringList& lines);
    // What the label says when it has room.
    QString wholeText() const { return whole; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showElided();

    QString whole;
};

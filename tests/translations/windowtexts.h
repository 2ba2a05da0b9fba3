#pragma once

#include <QJsonObject>
#include <QStringList>

class MainForm;
class QWidget;

// Every text the window shows of its own, in one language: its title, the
// spin boxes' labels, the tool bar's title, each menu with its entries'
// texts, tool-button texts and shortcuts in order (the menu bar being the
// first menu), and the help window's title and page when it is open.
QJsonObject windowTexts(const MainForm& window);

// The texts of a dialog's own widgets, in the order they were made: its
// title, labels, list entries and spin-box suffixes; not Qt's standard
// buttons.
QJsonObject dialogTexts(const QWidget& dialog);

// What is wrong with translated, the texts of a window in another language,
// against english, the same window's English texts: an entry or label left
// empty, or left in English although the language has other words for it
// (sameWords lists the texts, without mnemonics, a language spells as English
// does); a shortcut other than the English one; two entries of one menu with
// the same mnemonic, and the same for the export dialog, when the texts hold
// it ("exportDialog", as dialogTexts gives it); an entry of a menu on the menu bar that the help
// page, when open, does not name as the menu does. Empty when nothing is.
QStringList translationProblems(const QJsonObject& english, const QJsonObject& translated,
                                const QStringList& sameWords);

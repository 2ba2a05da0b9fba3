// The View entries made from the view options' table, and what they do.
#include "mainform.h"

#include "ciglwidget.h"
#include "settings.h"

#include <QAction>
#include <QActionGroup>
#include <QColor>
#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace
{

// The row an entry belongs to, and the value of a choice's entry.
const char* const rowProperty = "viewOptionRow";
// Set just on the entries of a row's choices. An entry without it reads back an empty value, which
// is how showViewOptions tells a flag's entry from a choice's.
const char* const valueProperty = "viewOptionValue";
// The entry's texts, untranslated.
const char* const menuTextProperty = "viewOptionMenuText";
const char* const shortcutProperty = "viewOptionShortcut";

// The name "up" gives "viewOption_up"; with a value, an underscore and that value follow.
QString objectNameFor(const ViewOptionRow& row, const char* value = nullptr)
{
    QString name = QStringLiteral("viewOption_") + QLatin1String(row.name);
    if (value)
        name += QLatin1Char('_') + QLatin1String(value);
    return name;
}

// An entry made without a shortcut holds a null text here and gets an empty string, so the
// translator is not asked about it.
QString translatedOption(const QByteArray& text)
{
    return text.isEmpty() ? QString()
                          : QCoreApplication::translate("ViewOptions", text.constData());
}

// An entry that lacks the property would read as 0 and be taken for the first row, so the row has
// to be set before an entry is looked up here.
const ViewOptionRow& rowOf(const QAction* entry)
{
    return viewOptionRows()[entry->property(rowProperty).toInt()];
}

// The entry has no visible text or keys yet. Its untranslated texts are copied into properties,
// from which translateViewOptionActions sets both.
QAction* makeEntry(QObject* owner, int rowIndex, const QString& objectName, const char* menuText,
                   const char* shortcut)
{
    auto* entry = new QAction(owner);
    entry->setObjectName(objectName);
    entry->setProperty(rowProperty, rowIndex);
    entry->setProperty(menuTextProperty, QByteArray(menuText));
    entry->setProperty(shortcutProperty, QByteArray(shortcut));
    return entry;
}

} // namespace

// Has to run before the entries are connected or translated, since both walk viewOptionActions,
// which is filled here. A row without choices becomes one entry in the View menu; a row with
// choices becomes a submenu.
void MainForm::createViewOptionActions()
{
    const std::span<const ViewOptionRow> rows = viewOptionRows();
    viewMenu->addSeparator();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ViewOptionRow& row = rows[i];
        // A row without a menu text gets no entry. It is skipped rather than filtered out
        // beforehand, so that i stays the row's place in the table, as rowOf expects.
        if (!row.menuText)
            continue;
        if (row.choices.empty()) {
            QAction* entry =
                makeEntry(this, int(i), objectNameFor(row), row.menuText, row.shortcut);
            // A row of another kind without choices, such as a colour, is a plain command with no
            // tick.
            entry->setCheckable(row.kind == OptionKind::flag);
            viewMenu->addAction(entry);
            viewOptionActions << entry;
            continue;
        }
        auto* menu = viewMenu->addMenu(QString());
        menu->setObjectName(objectNameFor(row) + QStringLiteral("Menu"));
        QAction* menuEntry = menu->menuAction();
        menuEntry->setObjectName(objectNameFor(row));
        menuEntry->setProperty(rowProperty, int(i));
        menuEntry->setProperty(menuTextProperty, QByteArray(row.menuText));
        // The submenu's own entry is listed so that its title is translated too. The loops that
        // deal with triggers and keys leave it out by testing menu().
        viewOptionActions << menuEntry;
        // A choice's entries are checked one at a time; choosing the checked
        // one again goes back to the start value.
        QActionGroup* group = nullptr;
        if (row.kind == OptionKind::choice) {
            group = new QActionGroup(menu);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        for (const OptionChoice& choice : row.choices) {
            QAction* entry = makeEntry(this, int(i), objectNameFor(row, choice.name),
                                       choice.menuText, choice.shortcut);
            entry->setProperty(valueProperty, QByteArray(choice.name));
            // Without a group, as for a row of commands, the entries do something each time and
            // hold no tick.
            entry->setCheckable(group != nullptr);
            if (group)
                group->addAction(entry);
            menu->addAction(entry);
            viewOptionActions << entry;
        }
    }
    // The window's own too, so that their keys work in full screen.
    for (QAction* entry : viewOptionActions)
        if (!entry->menu())
            addAction(entry);
}

// Listens to triggered, which setChecked does not emit: showViewOptions can tick entries without
// coming back into viewOptionChosen.
void MainForm::connectViewOptionActions()
{
    for (QAction* entry : viewOptionActions)
        if (!entry->menu())
            connect(entry, &QAction::triggered, this,
                    [this, entry] { viewOptionChosen(rowOf(entry), entry); });
}

// Starts from the stored untranslated texts, not from what the entries show, so it can run again
// after a change of language. One shortcut text may hold several keys, separated by "; ".
void MainForm::translateViewOptionActions()
{
    for (QAction* entry : viewOptionActions) {
        entry->setText(translatedOption(entry->property(menuTextProperty).toByteArray()));
        const QString shortcut = translatedOption(entry->property(shortcutProperty).toByteArray());
        if (!entry->menu())
            entry->setShortcuts(QKeySequence::listFromString(shortcut));
    }
}

// The pressed sequence keeps its keypad modifier, so it matches just those shortcuts that are
// spelled with it: Num+1 matches, a plain 1 does not. Null means that no enabled entry has the
// key.
QAction* MainForm::viewOptionKeypadEntry(const QKeyEvent& key) const
{
    if (!(key.modifiers() & Qt::KeypadModifier))
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (QAction* entry : viewOptionActions)
        if (!entry->menu() && entry->isEnabled() && entry->shortcuts().contains(pressed))
            return entry;
    return nullptr;
}

// The entry's tick has already changed when triggered arrives, so isChecked() tells the state the
// user asked for.
void MainForm::viewOptionChosen(const ViewOptionRow& row, QAction* entry)
{
    const QByteArray value = entry->property(valueProperty).toByteArray();
    switch (row.kind) {
    case OptionKind::flag:
        setViewOption(QLatin1String(row.name),
                      entry->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case OptionKind::choice:
        setViewOption(QLatin1String(row.name),
                      entry->isChecked() ? QString::fromLatin1(value) : startValue(row));
        break;
    case OptionKind::commands:
        setViewOption(QLatin1String(row.name), QString::fromLatin1(value));
        break;
    case OptionKind::colour:
        chooseColour(row);
        break;
    case OptionKind::seconds:
        break;
    }
}

void MainForm::chooseColour(const ViewOptionRow& row)
{
    // A cancelled dialog gives an invalid colour, which leaves the option as it was.
    const QColor chosen = askBackgroundColour(QColor(row.text(shownOptions)));
    if (chosen.isValid())
        setViewOption(QLatin1String(row.name), chosen.name());
}

QColor MainForm::askBackgroundColour(const QColor& current)
{
    return QColorDialog::getColor(current, this, tr("Background Colour"));
}

// False means an unknown name or a text the row does not accept; nothing is then saved or redrawn
// from here.
bool MainForm::setViewOption(const QString& name, const QString& text)
{
    const ViewOptionRow* row = viewOptionNamed(name);
    if (!row || !row->read(text, &shownOptions))
        return false;
    // What is saved is the text the row makes of the option after reading it, not the text passed
    // in.
    if (row->settingsKey)
        Settings::setViewOption(row->settingsKey, row->text(shownOptions));
    // The up axis is handed over here because showViewOptions does not pass it on.
    if (row == viewOptionNamed(QStringLiteral("up")))
        GLView->setModelUp(shownOptions.up);
    showViewOptions();
    return true;
}

// Call this after GLView has the new model, as fileNew and readModel do, so that a kept axis is
// set on that model and not on the one it replaces.
void MainForm::keepModelUp(bool sameModel)
{
    // The up axis chosen is the model's it was chosen for, read again or not.
    if (!sameModel)
        shownOptions.up.reset();
    else if (shownOptions.up)
        GLView->setModelUp(shownOptions.up);
    showViewOptions();
}

void MainForm::showViewOptions()
{
    GLView->setViewStyle(shownOptions.style);
    GLView->setOrthographic(shownOptions.orthographic);
    // A standard view is a move of the camera, not a state to keep.
    if (shownOptions.view) {
        // The view is cleared before the entries are ticked and before the next call; otherwise
        // changing an unrelated option would move the camera again.
        GLView->lookFrom(*shownOptions.view);
        shownOptions.view.reset();
    }
    for (QAction* entry : viewOptionActions) {
        if (!entry->isCheckable())
            continue;
        const ViewOptionRow& row = rowOf(entry);
        const QString value = row.text(shownOptions);
        const QByteArray choice = entry->property(valueProperty).toByteArray();
        // A flag's entry is ticked when the row's text is "true", a choice's when the text equals
        // its own value. If no choice matches, none stays ticked.
        entry->setChecked(choice.isEmpty() ? value == QLatin1String("true")
                                           : value == QLatin1String(choice));
    }
}

// Fills shownOptions only; GLView and the entries follow once showViewOptions runs.
void MainForm::readRememberedViewOptions()
{
    for (const ViewOptionRow& row : viewOptionRows())
        if (row.settingsKey) {
            // A value that will not do (an edited file) leaves the start value.
            const QString remembered = Settings::viewOption(row.settingsKey);
            if (!remembered.isEmpty())
                row.read(remembered, &shownOptions);
        }
    shownOptions.view.reset();
}

// Only the options named in given are copied, by way of their text, so the others keep their
// remembered values. Nothing is written to the settings.
void MainForm::startWithOptions(const ViewOptions& options, const QStringList& given)
{
    for (const QString& name : given)
        if (const ViewOptionRow* row = viewOptionNamed(name))
            row->read(row->text(options), &shownOptions);
    if (shownOptions.up)
        GLView->setModelUp(shownOptions.up);
    if (shownOptions.view) {
        // Cleared before showViewOptions below, which would otherwise call lookFrom for the same
        // view at once.
        GLView->lookFromAtNextPaint(*shownOptions.view);
        shownOptions.view.reset();
    }
    showViewOptions();
}

void MainForm::showModelAt(double seconds)
{
    GLView->pauseAtSeconds(seconds);
    // Brings the Play entry in line with the paused clock; setChecked does not run viewPlay.
    viewPlayAction->setChecked(false);
    pace();
}

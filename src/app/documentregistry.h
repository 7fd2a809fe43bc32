#pragma once
// The registry of open document windows: the names of the commands that opened
// them and, entry for entry, the windows with their captions. A command's name
// is appended just before its window is created and the window appends itself
// as it is created, so entry i of one list belongs to entry i of the other.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class DocumentRegistry {
public:
    struct Entry {
        QString caption;
        QWidget *window = nullptr;   // removed from the registry as it is destroyed
    };

    void addCommand(const QString &commandName) { m_commands.append(commandName); }
    void addWindow(const QString &caption, QWidget *window) { m_windows.append({caption, window}); }
    // Deletes the window's entry, at its position, from both lists.
    void removeWindow(QWidget *window);
    // Drops the last command name whose window never came (its creation failed).
    void dropUnmatchedCommands();
    void clear();

    // The open window of a command, or nullptr.
    QWidget *windowOfCommand(const QString &commandName) const;
    int indexOfWindow(const QWidget *window) const;

    const QStringList &commandNames() const { return m_commands; }
    const QList<Entry> &windows() const { return m_windows; }
    int count() const { return int(m_windows.size()); }

private:
    QStringList m_commands;
    QList<Entry> m_windows;
};

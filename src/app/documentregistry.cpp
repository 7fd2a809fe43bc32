/*
 * Keeps the command-name list and the window list paired by index: lookups search one list and
 * read the other at the same position, and removing a window deletes that position from both
 * lists.
 */
#include "app/documentregistry.h"

int DocumentRegistry::indexOfWindow(const QWidget *window) const
{
    for (int i = 0; i < m_windows.size(); ++i) {
        if (m_windows.at(i).window == window)
            return i;
    }
    return -1;
}

void DocumentRegistry::removeWindow(QWidget *window)
{
    const int i = indexOfWindow(window);
    if (i < 0)
        return;
    m_windows.removeAt(i);
    // A window registered without its own command name has no command entry at its index.
    if (i < m_commands.size())
        m_commands.removeAt(i);
}

void DocumentRegistry::dropUnmatchedCommands()
{
    while (m_commands.size() > m_windows.size())
        m_commands.removeLast();
}

void DocumentRegistry::clear()
{
    m_commands.clear();
    m_windows.clear();
}

QWidget *DocumentRegistry::windowOfCommand(const QString &commandName) const
{
    const int i = int(m_commands.indexOf(commandName));
    return i >= 0 && i < m_windows.size() ? m_windows.at(i).window : nullptr;
}

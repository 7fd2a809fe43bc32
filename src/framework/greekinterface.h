#pragma once
// Makes the whole interface Greek from the first window on: the toolkit's own
// dialogs and menus (message-box buttons, file and print dialogs, the text
// fields' pop-up menu) through a translator built from
// resources/translations, and our components' texts through their installers.

class QCoreApplication;

namespace GreekInterface {
// Loads the toolkit's Greek translation into the application. False when the
// compiled translation is missing from the program (the toolkit then speaks
// English, nothing else changes).
bool installToolkitTranslator(QCoreApplication *application);

// Registers the grid's and the pivot's Greek texts with the connect command.
void registerComponentTexts();

// Everything above, and the component texts put in place at once so that no
// grid shows English before the first connect.
void install(QCoreApplication *application);
} // namespace GreekInterface

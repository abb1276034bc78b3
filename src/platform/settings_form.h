// The pieces of a window that edits one group of kestrel.ini (the Rotator window, the Follow
// window): labels, boxes, a status line, Save; a box that cannot be read is named with the
// reason, and the group is written with what the store has to say.
#pragma once
#include <QRect>
#include <QString>
#include <string>

#include "platform/settings_store.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace kestrel {

class TForm;
class TSpeedButton;

// A navy label at (x, y).
QLabel* AddFormLabel(QWidget* parent, const QString& text, int x, int y);
// A box of at most 64 Latin-1 characters, its placeholder and hint.
QLineEdit* AddFormEdit(QWidget* parent, const QString& name, const QRect& r, const QString& placeholder,
                       const QString& hint);
// The maroon status lines below the boxes, wrapped, plain text.
QLabel* AddStatusLabel(QWidget* parent, const QString& name, const QRect& r);
// "Save" on a tan panel, with the hint that it applies the settings and keeps them.
TSpeedButton* AddSaveButton(TForm* form, const QRect& panelRect);

// Says that the box named `name` cannot be used and why, and puts the focus on it.
void RefuseBox(QLineEdit* box, const char* name, const std::string& why);
// Writes the group; what cannot be written, or what the store noted, is said.
void WriteSettingsGroup(SettingsStore& store, const std::string& group, const SettingsStore::Group& values);

}  // namespace kestrel

// A coordinate box's hemisphere switch: a double click puts the marker in or flips it.
#pragma once

class QLineEdit;

namespace kestrel {

// Letters a (N or W) and b (S or E): a double click in the box runs ToggleHemisphere on its
// text; the caret goes behind the last character, nothing selected.
void BindHemisphereToggle(QLineEdit* box, char a, char b);

}  // namespace kestrel

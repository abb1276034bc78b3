// The windows' look: named colours, the layout's fonts, text and field colours.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace kestrel {

// Named colours of the windows.
namespace colors {
inline const QColor Navy{0, 0, 128};
inline const QColor Maroon{128, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Tan{192, 176, 144};
inline const QColor Sand{224, 208, 168};
}  // namespace colors

// Fonts by the names the layouts use ("MS Sans Serif", "Arial"), with their pixel sizes.
QFont LayoutFont(const QString& family, int pixelSize, bool bold = false);
// Maps the layout's font names onto Liberation Sans, which has their metrics.
void InstallFontSubstitutions();

// The text colour of a control (labels, check boxes, radio buttons, edits).
void SetTextColor(QWidget* w, const QColor& c);
// The field and text colours of an edit or a combo box.
void SetFieldColors(QWidget* w, const QColor& field, const QColor& text);

}  // namespace kestrel

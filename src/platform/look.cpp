/*
 * Builds the layouts' fonts by family and pixel size, sets text and field colours in a widget's
 * own palette, and registers font substitutions with Qt.
 */
#include "platform/look.h"


namespace kestrel {

QFont LayoutFont(const QString& family, int pixelSize, bool bold) {
  QFont f(family);
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Both roles are set, so labels (WindowText) and edits (Text) take the colour.
void SetTextColor(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

void SetFieldColors(QWidget* w, const QColor& field, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, field);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::ButtonText, text);
  w->setPalette(p);
}

// Once registered, a font asked for by either of these family names resolves to Liberation Sans.
void InstallFontSubstitutions() {
  for (const char* name : {"MS Sans Serif", "Arial"})
    QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("Liberation Sans"));
}

}  // namespace kestrel

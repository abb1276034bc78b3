// A panel with bevels and a caption (TPanel).
#pragma once
#include <QColor>
#include <QFrame>
#include <string>

namespace kestrel {

// A panel: background colour, outer and inner bevels, an optional caption.
class TPanel : public QFrame {
  Q_OBJECT
 public:
  enum class Bevel { None, Raised, Lowered };
  TPanel(const QString& name, QWidget* parent);
  void setColor(const QColor& c);
  void setBevels(Bevel outer, Bevel inner);
  void setBorderSingle(bool on) { single_ = on; update(); }
  // The caption as the windows set it: "&&" shows a single "&".
  void setCaption(const std::string& latin1) { caption_ = latin1; update(); }
  const std::string& caption() const { return caption_; }
  void setCaptionAlignment(Qt::Alignment a) { align_ = a; update(); }
 signals:
  void doubleClicked();
  void mouseMoved();
 protected:
  void paintEvent(QPaintEvent*) override;
  // The border, the bevels and the caption, drawn over whatever the panel shows.
  void paintFrame(QPainter& p);
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
 private:
  Bevel outer_ = Bevel::Raised, inner_ = Bevel::None;
  bool single_ = false;
  std::string caption_;
  Qt::Alignment align_ = Qt::AlignCenter;
};

}  // namespace kestrel

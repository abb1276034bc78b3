// A status bar of panels (TStatusBar).
#pragma once
#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

namespace kestrel {

// A status bar of panels, each with a text and a width.
class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  struct Panel {
    std::string text;
    int width;
    Qt::Alignment align;
  };
  TStatusBar(const QString& name, QWidget* parent);
  void addPanel(const std::string& text, int width, Qt::Alignment align = Qt::AlignLeft);
  void removeLastPanel();
  int panelCount() const { return static_cast<int>(panels_.size()); }
  void setPanelText(int i, const std::string& latin1);
  const std::string& panelText(int i) const { return panels_.at(i).text; }
  void setPanelWidth(int i, int w);
  int panelWidth(int i) const { return panels_.at(i).width; }
  void setColor(const QColor& c);
 signals:
  void doubleClicked();
 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
 private:
  std::vector<Panel> panels_;
  QColor color_;
};

}  // namespace kestrel

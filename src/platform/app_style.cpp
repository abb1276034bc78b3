/*
 * Sets the application-wide look. Font substitutions are installed first, then a Fusion-based
 * style whose tooltips appear after 100 ms, then the layout font at size 11 for every widget.
 */
#include "platform/app_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include "platform/look.h"

namespace kestrel {
namespace {
class KestrelStyle : public QProxyStyle {
 public:
  KestrelStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == QStyle::SH_ToolTip_WakeUpDelay) return 100;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};
}  // namespace

void InstallAppStyle() {
  InstallFontSubstitutions();
  QApplication::setStyle(new KestrelStyle);
  QApplication::setFont(LayoutFont("MS Sans Serif", 11));
}

}  // namespace kestrel

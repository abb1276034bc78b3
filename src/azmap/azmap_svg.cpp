/*
 * Writes an AzMapPicture as an SVG document. The background is a rectangle, each non-empty path
 * becomes one <path> element with its paint as attributes, and all texts go in one group sharing a
 * font list. Every number passes through Number, which writes two decimals with trailing zeros
 * removed. Paths and texts are written in the picture's order, which is SVG's painting order.
 */
#include "azmap/azmap_svg.h"

#include <cstdio>

#include "core/xml_text.h"

namespace kestrel {
namespace {

// %.2f always writes a point and two decimals, so the loop stops at the point at the latest. For
// example, -0.004 prints "-0.00", which becomes "-0" and then "0".
void Number(std::string& out, double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  // "12.50" -> "12.5", "12.00" -> "12": the file is a third shorter.
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  out += s;
}

void PaintAttributes(std::string& out, const Paint& p) {
  // An empty fill must be written as "none", or SVG would fill the path black.
  out += " fill=\"" + (p.fill.empty() ? std::string("none") : p.fill) + "\"";
  if (!p.fill.empty() && p.fillOpacity != 1) {
    out += " fill-opacity=\"";
    Number(out, p.fillOpacity);
    out += "\"";
  }
  // even-odd matches PicturePath's rule for rings, so holes such as lakes stay open.
  if (!p.fill.empty()) out += " fill-rule=\"evenodd\"";
  // With no stroke, no stroke attributes are written at all.
  if (p.stroke.empty()) return;
  out += " stroke=\"" + p.stroke + "\" stroke-width=\"";
  Number(out, p.strokeWidth);
  out += "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  if (p.strokeOpacity != 1) {
    out += " stroke-opacity=\"";
    Number(out, p.strokeOpacity);
    out += "\"";
  }
  if (!p.dashes.empty()) {
    out += " stroke-dasharray=\"";
    for (size_t i = 0; i < p.dashes.size(); ++i) {
      if (i) out += ' ';
      Number(out, p.dashes[i]);
    }
    out += "\"";
  }
}

}  // namespace

std::string AzMapSvg(const AzMapPicture& picture, const std::string& title) {
  std::string out;
  const std::string n = std::to_string(picture.size);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\" viewBox=\"0 0 " + n +
         " " + n + "\">\n";
  out += "<title>" + EscapeXmlText(title) + "</title>\n";
  out += "<rect width=\"" + n + "\" height=\"" + n + "\" fill=\"" + picture.background + "\"/>\n";
  for (const PicturePath& path : picture.paths) {
    // A path with no polylines would give an empty d attribute, so it is skipped.
    if (path.polylines.empty()) continue;
    out += "<path id=\"" + path.id + "\"";
    PaintAttributes(out, path.paint);
    out += " d=\"";
    for (const auto& line : path.polylines) {
      if (path.dots && !line.empty()) {
        // A line of no length with round caps: a disc as wide as the stroke.
        out += 'M';
        Number(out, line[0].x);
        out += ' ';
        Number(out, line[0].y);
        out += "h0";
        continue;
      }
      for (size_t i = 0; i < line.size(); ++i) {
        out += i == 0 ? 'M' : 'L';
        Number(out, line[i].x);
        out += ' ';
        Number(out, line[i].y);
      }
      // Each polyline is its own closed subpath.
      if (path.closed) out += 'Z';
    }
    out += "\"/>\n";
  }
  out += "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\">\n";
  for (const PictureText& t : picture.texts) {
    const char* anchor = t.anchor == PictureText::Anchor::Start ? "start"
                         : t.anchor == PictureText::Anchor::End ? "end"
                                                                : "middle";
    out += "<text x=\"";
    Number(out, t.at.x);
    out += "\" y=\"";
    Number(out, t.at.y);
    out += "\" font-size=\"";
    Number(out, t.size);
    out += "\" text-anchor=\"" + std::string(anchor) + "\" fill=\"" + t.color + "\">" + EscapeXmlText(t.text) + "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace kestrel

/*
 * Paints a laid-out growth chart on a Qt widget and makes it known to assistive technology. Show
 * copies the chart in, schedules a repaint and announces a name change. paintEvent then draws each
 * panel in turn: the plot frame, the bands as translucent polygons in the stat's colour, a dashed
 * line at the own level if the panel has one, the sighting marks, then the texts on top. The light
 * or dark colour set is chosen from the palette at each paint. InstallChartAccessibility registers
 * a factory giving each GrowthChartWidget an accessible object whose name and description are the
 * chart's summary.
 */
#include "qt/growth_chart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "qt/qt_text.h"
#include "window/character/chart_colours.h"

namespace kelmora {
namespace {

// Splits 0xRRGGBB into channels: 0x3366CC gives red 0x33, green 0x66, blue 0xCC; alpha 1 is
// opaque.
QColor Colour(std::uint32_t rgb, double alpha = 1) {
  QColor colour(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                static_cast<int>(rgb & 0xFF));
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

QPointF Point(const ChartPoint& point) {
  return {point.x, point.y};
}

const ChartColours& ColoursFor(const QWidget& widget) {
  // Dark where the window's background is darker than its text.
  const QPalette& palette = widget.palette();
  return palette.color(QPalette::Window).lightness() <
                 palette.color(QPalette::WindowText).lightness()
             ? kDarkChart
             : kLightChart;
}

void Draw(QPainter& painter, const ChartText& text, const QFont& font) {
  QFont face = font;
  face.setBold(text.kind == ChartTextKind::Title);
  face.setItalic(text.kind == ChartTextKind::OwnLevel);
  painter.setFont(face);
  const QString words = ToQString(text.text);
  const QFontMetricsF metrics(face);
  const double width = metrics.horizontalAdvance(words);
  double x = 0;
  // Shifting left by all or half the width makes `at` the text's start, middle or end.
  if (text.anchor == ChartAnchor::Middle)
    x = -width / 2;
  else if (text.anchor == ChartAnchor::End)
    x = -width;
  // A value tick's y is its middle, every other word's its baseline.
  const double y =
      text.kind == ChartTextKind::ValueTick ? (metrics.ascent() - metrics.descent()) / 2 : 0;
  // save and restore confine the translation and rotation to this one text.
  painter.save();
  painter.translate(text.at.x, text.at.y);
  // The rotation comes after the translation, so the text turns about its anchor and reads bottom
  // to top.
  if (text.vertical)
    painter.rotate(-90);
  painter.drawText(QPointF(x, y), words);
  painter.restore();
}

class AccessibleChart : public QAccessibleWidget {
 public:
  explicit AccessibleChart(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    // The factory builds this only for GrowthChartWidget objects, so the cast holds; with no chart
    // shown, the base widget's text is given.
    const auto* chart = static_cast<const GrowthChartWidget*>(widget());
    if ((t == QAccessible::Name || t == QAccessible::Description) && chart->chart())
      return ToQString(chart->chart()->summary);
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ChartAccessibility(const QString& class_name, QObject* object) {
  // The name comes from the meta-object Q_OBJECT supplies; returning null leaves the object to
  // Qt's other factories.
  if (class_name == QLatin1String("kelmora::GrowthChartWidget") && object->isWidgetType())
    return new AccessibleChart(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

GrowthChartWidget::GrowthChartWidget(QWidget* parent) : QWidget(parent) {
  // NoFocus keeps the chart out of keyboard focus and the tab chain.
  setFocusPolicy(Qt::NoFocus);
}

void GrowthChartWidget::Show(const GrowthChart* chart) {
  // The chart is copied, so the caller's may go away after the call; null clears the picture.
  if (chart != nullptr)
    chart_ = *chart;
  else
    chart_.reset();
  update();
  // The accessible name is the summary, so a change is announced with or without a chart.
  QAccessibleEvent event(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void GrowthChartWidget::paintEvent(QPaintEvent*) {
  // With no chart nothing is drawn over the background.
  if (!chart_)
    return;
  const ChartColours& colours = ColoursFor(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = this->font();
  // A pixel size, not points, so the text's size follows the layout's units rather than the
  // screen's dpi.
  font.setPixelSize(static_cast<int>(kChartFontPixels));
  for (const ChartPanel& panel : chart_->panels) {
    const QColor stat = Colour(colours.stats[StatIndex(panel.stat)]);
    painter.setPen(QPen(Colour(colours.frame), 1));
    painter.setBrush(Colour(colours.plot));
    painter.drawRect(QRectF(panel.plot.left, panel.plot.top, panel.plot.width, panel.plot.height));
    painter.setPen(QPen(stat, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Colour(colours.stats[StatIndex(panel.stat)], kBandOpacity));
    for (const auto& outline : panel.outlines) {
      QPolygonF polygon;
      for (const ChartPoint& point : outline)
        polygon << Point(point);
      painter.drawPolygon(polygon);
    }
    if (panel.own_level_x) {
      QPen dashed(Colour(colours.ink), 1.5);
      // Qt measures dash patterns in pen widths, so dividing by the width 1.5 gives dashes of 4
      // and gaps of 3 pixels.
      dashed.setDashPattern({4 / 1.5, 3 / 1.5});
      painter.setPen(dashed);
      painter.drawLine(QPointF(*panel.own_level_x, panel.plot.top),
                       QPointF(*panel.own_level_x, panel.plot.top + panel.plot.height));
    }
    painter.setPen(QPen(Colour(colours.ink), 1.5));
    painter.setBrush(stat);
    for (const ChartMark& mark : panel.sightings)
      painter.drawEllipse(Point(mark.at), chart_->mark_radius, chart_->mark_radius);
    painter.setPen(Colour(colours.ink));
    for (const ChartText& text : panel.texts)
      Draw(painter, text, font);
  }
}

void InstallChartAccessibility() {
  // Qt asks installed factories when it creates accessible objects, so this runs before a chart's
  // is first requested.
  QAccessible::installFactory(ChartAccessibility);
}

}  // namespace kelmora

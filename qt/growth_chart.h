// The growth chart in the Qt window: the shared chart's bands, marks, ticks
// and words painted as laid out, in the light or dark colours that follow the
// system's palette; heard as an image named by its one-sentence summary.
#pragma once

#include <QWidget>
#include <optional>

#include "window/character/growth.h"

namespace kelmora {

class GrowthChartWidget : public QWidget {
  Q_OBJECT  // its class name is what the accessibility factory knows it by

      public : explicit GrowthChartWidget(QWidget* parent = nullptr);
  void Show(const GrowthChart* chart);
  const std::optional<GrowthChart>& chart() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<GrowthChart> chart_;
};

// Makes Qt's accessibility give a chart the role of an image (call once).
void InstallChartAccessibility();

}  // namespace kelmora

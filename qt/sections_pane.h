// The pane under the Qt window's design that holds its sections (Levels, the
// character), scrolled within its fixed height: each control made, placed,
// named and updated as the shared layout says, and kept by its identity.
#pragma once

#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "window/view/view.h"

class QTableWidget;

namespace kelmora {

class GrowthChartWidget;

class SectionsPane : public QScrollArea {
 public:
  // `pressed` and `entered` hear of a button pressed and of Enter in a box;
  // `laid_out` that the controls taking the focus have changed.
  SectionsPane(QWidget* parent, std::function<void(const ControlId&)> pressed,
               std::function<void(const ControlId&)> entered, std::function<void()> laid_out);

  void LayOut(const PaneLayout& layout);
  // One of the pane's controls, or nullptr.
  QWidget* Find(const ControlId& id) const;
  std::string Text(const ControlId& box) const;
  void SetText(const ControlId& control, const std::string& text);
  void ShowRows(const std::vector<ShownRow>& rows);
  void ShowGrowth(const GrowthChart* chart);
  // The pane's shown controls that take the focus, in reading order.
  std::vector<QWidget*> FocusChain() const;

 private:
  QWidget* Create(const SectionControl& control);

  std::function<void(const ControlId&)> pressed_;
  std::function<void(const ControlId&)> entered_;
  std::function<void()> laid_out_;
  QWidget* content_;
  std::map<std::uint32_t, QWidget*> controls_;  // by ControlCode
  std::vector<std::uint32_t> order_;            // the layout's reading order
};

}  // namespace kelmora

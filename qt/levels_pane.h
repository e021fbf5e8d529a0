// The Levels section's pane under the window's design: the table of shown
// values at other levels, the sightings and the narrowed ranges, placed by
// the shared section layout and scrolled within the pane's fixed height.
#pragma once

#include <QScrollArea>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "window/command/calculator_form.h"
#include "window/command/failure.h"
#include "window/levels/levels_presenter.h"

namespace kelmora {

class LevelsPane : public QScrollArea, private LevelsView {
 public:
  // `on_failure` shows a failure; `on_layout` is told when the controls that
  // take the focus have changed.
  LevelsPane(QWidget* parent, std::function<void(const Failure&)> on_failure,
             std::function<void()> on_layout);

  // After a successful Calculate on the window's 13 input texts: the table
  // and the narrowing for them, until the next one.
  void calculated(const MemoryForm& inputs) { presenter_.Calculated(inputs); }

  // The pane's controls that take the focus, in reading order.
  std::vector<QWidget*> focusChain() const;

 private:
  std::string Text(const std::string& box) const override;
  void SetText(const std::string& control, const std::string& text) override;
  void LayOut(const PaneLayout& layout) override;
  void ShowRows(const std::vector<ShownRow>& rows) override;
  void Focus(const std::string& control) override;
  void ShowFailure(const Failure& failure) override { on_failure_(failure); }

  QWidget* create(const SectionControl& control);

  std::function<void(const Failure&)> on_failure_;
  std::function<void()> on_layout_;
  QWidget* content_;
  std::map<std::string, QWidget*> controls_;  // by name
  std::vector<std::string> order_;            // the layout's reading order
  LevelsPresenter presenter_{*this};
};

}  // namespace kelmora

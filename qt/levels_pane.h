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

#include "window/calculator_form.h"
#include "window/failure.h"
#include "window/levels_session.h"

class QLineEdit;
class QTableWidget;

namespace kelmora {

class LevelsPane : public QScrollArea {
 public:
  // `on_failure` shows a failure; `on_layout` is told when the controls that
  // take the focus have changed.
  LevelsPane(QWidget* parent, std::function<void(const Failure&)> on_failure,
             std::function<void()> on_layout);

  // After a successful Calculate on the window's 13 input texts: the table
  // and the narrowing for them, until the next one.
  void calculated(const MemoryForm& inputs);

  // The pane's controls that take the focus, in reading order.
  std::vector<QWidget*> focusChain() const;

 private:
  void layOut();
  QWidget* create(const struct SectionControl& control);
  void showTable();
  void showSightings();
  void addLevel();
  void removeLevel(std::size_t index);
  void addSighting();
  void removeSighting(std::size_t sighting);
  // What is typed in the further sightings' boxes, and shown as their ranges.
  std::vector<Sighting> typedSightings() const;
  QLineEdit* box(const std::string& name) const;
  QTableWidget* table() const;

  std::function<void(const Failure&)> on_failure_;
  std::function<void()> on_layout_;
  QWidget* content_;
  LevelsSession session_;
  std::map<std::string, QWidget*> controls_;  // by name
  std::vector<std::string> order_;            // the layout's reading order
  bool narrowed_ = false;                     // once, the note before the first narrowing goes
};

}  // namespace kelmora

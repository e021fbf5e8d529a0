// The calculator's one window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "window/command/calculator_form.h"

class QMessageBox;
class QPushButton;

namespace kelmora {

struct Failure;
class LevelsPane;
class WidgetForm;

class Kelmora : public QWidget {
  Q_OBJECT

 public:
  explicit Kelmora(QWidget* parent = nullptr);
  ~Kelmora() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // btn_calc's activation: runs the Calculate command and shows its failure, if any.
  void calculate();
  void showFailure(const Failure& failure);

  // Builds every control of the design, in table order, so that the group
  // box lies beneath the controls drawn over it.
  void createControls();
  // The Levels section under the design: its toggle, and its pane.
  void createLevels();
  void openLevels(bool open);
  // The Tab ring: the design's 22 stops, the toggle, then the pane's controls
  // in reading order, round again.
  void chainFocus();

  std::unique_ptr<WidgetForm> form_;
  QPushButton* btn_calc_ = nullptr;
  QPushButton* levels_toggle_ = nullptr;
  LevelsPane* levels_ = nullptr;          // made when the section first opens
  std::optional<MemoryForm> calculated_;  // the inputs of the last successful Calculate
  QPointer<QMessageBox> error_box_;       // the open error message, if any
};

}  // namespace kelmora

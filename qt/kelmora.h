// The calculator's one window in Qt Widgets: the design's controls, the strip
// with the sections' toggles and the pane that holds them, the messages and
// questions, the clipboard and the kept characters' file, all as the shared
// window presenter tells it. It decides nothing itself.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "window/view/site_address.h"
#include "window/view/window_presenter.h"

class QLineEdit;
class QMessageBox;
class QPushButton;

namespace kelmora {

class KeptFile;
class SectionsPane;

class Kelmora : public QWidget, private View, private Clipboard {
  Q_OBJECT

 public:
  // Opens `link` (a page's address with its fragment, or the fragment alone)
  // once shown, where one is given; keeps characters in `kept_file` (by
  // default the user's, KeptFile::DefaultPath()).
  explicit Kelmora(QWidget* parent = nullptr, std::string link = {}, QString kept_file = {});
  ~Kelmora() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // View
  std::string Text(const ControlId& box) const override;
  void SetText(const ControlId& control, std::string_view text) override;
  void LayOut(const PaneLayout& layout) override;
  void ShowSections(bool levels, bool character) override;
  void ShowRows(const std::vector<ShownRow>& rows) override;
  void ShowGrowth(const GrowthChart* chart) override;
  void Focus(const ControlId& control, bool select_all) override;
  void ShowMessage(std::string_view message) override;
  void Ask(std::string_view question, std::string_view answer) override;
  void CloseMessage() override;
  // Clipboard
  void Copy(std::string_view text) override;

  // Builds every control of the design, in table order, so that the group
  // box lies beneath the controls drawn over it; then the strip's toggles.
  void createControls();
  QWidget* control(const ControlId& id) const;
  // The Tab ring: the design's 22 stops, the toggles, then the pane's
  // controls in reading order, round again.
  void chainFocus();
  QMessageBox* openMessage(std::string_view text);

  std::array<QLineEdit*, kFields.size()> boxes_{};  // by the field's place in the table
  QPushButton* btn_calc_ = nullptr;
  std::array<QPushButton*, 2> toggles_{};  // Levels, the character
  SectionsPane* pane_ = nullptr;           // made when a section first opens
  QPointer<QMessageBox> message_;          // the open message or question, if any
  std::unique_ptr<KeptFile> kept_;
  SiteAddress site_;
  std::string link_;  // to open once shown
  std::unique_ptr<WindowPresenter> presenter_;
};

}  // namespace kelmora

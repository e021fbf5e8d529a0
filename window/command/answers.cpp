/*
 * Runs Calculate behind the Answering boundary and returns the texts it wrote. A wrapper form
 * passes every read and write to the real form while recording each written text in order.
 */
#include "window/command/answers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelmora {
namespace {

// The form, keeping what the command writes into it, in writing order.
class WritesKept : public CalculatorForm {
 public:
  explicit WritesKept(CalculatorForm& form) : form_(form) {}
  std::string text(const Field& field) const override { return form_.text(field); }
  void setText(const Field& field, std::string text) override {
    // Recorded before the text is moved on into the real form.
    written_.push_back(text);
    form_.setText(field, std::move(text));
  }
  const std::vector<std::string>& written() const { return written_; }

 private:
  CalculatorForm& form_;
  std::vector<std::string> written_;
};

}  // namespace

RangeTexts RangeEnds(const std::array<StatRange, 4>& ranges) {
  RangeTexts texts;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    // Slots 2i and 2i+1 hold stat i's minimum and maximum; PA, at i = 2, fills slots 4 and 5.
    texts[2 * i] = FormatInt32(ranges[i].Min);
    texts[2 * i + 1] = FormatInt32(ranges[i].Max);
  }
  return texts;
}

Answer<RangeTexts> AnswerCalculate(CalculatorForm& form) {
  return Answering([&] {
    WritesKept kept(form);
    btn_calc_Click(kept);
    RangeTexts written;
    // At most 8 writes are copied, in writing order; fewer writes would leave the trailing texts
    // empty.
    std::copy_n(kept.written().begin(), std::min(written.size(), kept.written().size()),
                written.begin());
    return written;
  });
}

}  // namespace kelmora

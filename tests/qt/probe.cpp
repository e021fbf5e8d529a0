// What the real-X tests need to know without Qt: what the Calculate command
// makes of a set of texts (the design and the boxes' words they take from the
// tests' own tables).
//   probe calculate FILE x 13     the 8 results, or "error" with the message (percent-encoded,
//                                 as the inspector writes texts) and the box to fix
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/support/percent_encoded.h"
#include "window/command/calculate.h"
#include "window/command/failure.h"
#include "window/design/fields.h"

namespace {

using namespace kelmora;

int Calculate(int count, char** files) {
  MemoryForm form;
  int next = 0;
  for (const Field& field : kFields) {
    if (!IsInput(field.role))
      continue;
    if (next == count) {
      std::cerr << "probe: calculate needs one file for each of the 13 inputs\n";
      return 2;
    }
    std::ifstream in(files[next++], std::ios::binary);
    form.setText(field, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  try {
    btn_calc_Click(form);
  } catch (const RunTimeError& error) {
    const Failure failure = FailureOf(error);
    std::cout << "error\n"
              << PercentEncoded(failure.message) << '\n'
              << (failure.box_to_fix ? PlaceName(*failure.box_to_fix) : std::string()) << '\n';
    return 0;
  }
  for (const Field& field : kFields) {
    if (!IsInput(field.role))
      std::cout << form.text(field) << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "calculate")
    return Calculate(argc - 2, argv + 2);
  std::cerr << "usage: probe calculate FILE...\n";
  return 2;
}

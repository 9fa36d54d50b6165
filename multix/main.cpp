#include <arith/arith.h>
#include <console/dialogue.h>

int main() {
  return console::RunProgram("MULTIX  ", [] {
    const std::string first = console::ReadReply("First: ");
    const std::string second = console::ReadReply("Second: ");
    const std::string product = arith::MultiplyNumbers(first, second);
    console::PrintLine(product);
    console::EndProgram();
  });
}

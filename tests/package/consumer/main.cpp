#include <arith/arith.h>

#include <cstdio>

int main() {
  const std::string product = arith::MultiplyNumbers("123456789", "-987654321");
  std::puts(product.c_str());
  return product == "-121932631112635269" ? 0 : 1;
}

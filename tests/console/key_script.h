#pragma once

// Keys written as text, the one notation of the console tests: a plain
// character stands for itself, and
//   <L> Left   <R> Right  <H> Home  <E> End    <I> Ins  <D> Del  <B> Backspace
//   <X> Esc    <T> Tab    <N> Enter <C> break  <U> a key with no meaning
// for the others.

#include <string>
#include <string_view>
#include <vector>

#include "keys.h"

namespace console {

inline constexpr struct {
  char name;
  KeyKind kind;
} kKeyNames[] = {
    {'L', KeyKind::Left},   {'R', KeyKind::Right},     {'H', KeyKind::Home},   {'E', KeyKind::End},
    {'I', KeyKind::Insert}, {'D', KeyKind::Delete},    {'B', KeyKind::Backspace}, {'X', KeyKind::Escape},
    {'T', KeyKind::Tab},    {'N', KeyKind::Enter},     {'C', KeyKind::Break},  {'U', KeyKind::NoMeaning},
};

inline std::vector<Key> Keys(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    bool named = false;
    if (script[i] == '<' && i + 2 < script.size() && script[i + 2] == '>') {
      for (const auto& key : kKeyNames) {
        if (key.name != script[i + 1]) continue;
        keys.push_back({key.kind});
        i += 2;
        named = true;
        break;
      }
    }
    if (!named) keys.push_back(CharacterKey(static_cast<unsigned char>(script[i])));
  }
  return keys;
}

inline std::string Name(const Key& key) {
  if (key.kind == KeyKind::Character) return std::string(1, static_cast<char>(key.ch));
  for (const auto& named : kKeyNames)
    if (named.kind == key.kind) return std::string{'<', named.name, '>'};
  return "?";
}

template <typename Keys>
std::string Names(const Keys& keys) {
  std::string names;
  for (const Key& key : keys) names += Name(key);
  return names;
}

}  // namespace console

// Colour markup in interface texts, split into runs.
#include "engine/ui/RichText.h"

#include <array>
#include <cstdint>

namespace dc {
namespace {

// Splits marked-up text into styled runs in three passes: Tokenize cuts the source into literals
// and tags, Match marks the tags that pair up, and ParseRichText walks the tokens with a stack of
// styles. Tokens hold source ranges instead of text, so an unpaired tag can be emitted exactly as
// typed. Case is folded for ASCII letters only.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

enum class TagType : uint8_t { Bold, Color };

struct Token {
  enum Kind : uint8_t { Literal, Open, Close } kind = Literal;
  TagType type = TagType::Bold;
  bool markup = false;        // a matched tag; otherwise tags show as their source text
  size_t begin = 0, end = 0;  // source range
  Color color;
};

// Reads the tag between '<' and '>' (exclusive); false when it is not markup we understand.
bool ReadTag(std::string_view body, Token& t) {
  if (EqualsNoCase(body, "b")) {
    t.kind = Token::Open;
    t.type = TagType::Bold;
    return true;
  }
  if (EqualsNoCase(body, "/b")) {
    t.kind = Token::Close;
    t.type = TagType::Bold;
    return true;
  }
  if (EqualsNoCase(body, "/color")) {
    t.kind = Token::Close;
    t.type = TagType::Color;
    return true;
  }
  constexpr std::string_view kColor = "color=";
  // The strict size test turns away "color=" with nothing after it, which then stays text.
  if (body.size() > kColor.size() && EqualsNoCase(body.substr(0, kColor.size()), kColor)) {
    std::string_view value = body.substr(kColor.size());
    // Quotes come off only when both ends carry the same one; the length test keeps a lone quote
    // from matching itself.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (!ParseMarkupColor(value, t.color)) return false;
    t.kind = Token::Open;
    t.type = TagType::Color;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  size_t literalStart = 0;
  // Stores the pending text up to `upTo`; the range test avoids empty tokens between adjacent
  // tags.
  auto flushLiteral = [&](size_t upTo) {
    if (upTo > literalStart)
      tokens.push_back({Token::Literal, TagType::Bold, false, literalStart, upTo, {}});
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    // The tag ends at the next '>', unless another '<' comes first (then this '<' is text).
    size_t j = i + 1;
    while (j < s.size() && s[j] != '>' && s[j] != '<') ++j;
    Token t;
    if (j < s.size() && s[j] == '>' && ReadTag(s.substr(i + 1, j - i - 1), t)) {
      flushLiteral(i);
      t.begin = i;
      t.end = j + 1;
      tokens.push_back(t);
      literalStart = i = j + 1;
    } else {
      // literalStart stays put, so rejected text joins the literal around it. In "<<b>" the first
      // '<' becomes text and the second still opens a tag.
      ++i;  // literal '<'; scanning resumes right after it
    }
  }
  flushLiteral(s.size());
  return tokens;
}

// Pairs opening and closing tags; whatever stays unpaired remains literal.
void Match(std::vector<Token>& tokens) {
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == Token::Open) {
      // The limit counts tags still open, not tags in total, so any number may follow one another.
      // An opening tag past it is not pushed and keeps markup false.
      if (open.size() < static_cast<size_t>(kMaxRichTextDepth)) open.push_back(i);
    } else if (t.kind == Token::Close) {
      // Only the innermost open tag can be closed, so "<b><color=red>x</b>" leaves all its tags
      // literal. Matched pairs therefore nest properly, which ParseRichText relies on when it pops
      // styles.
      if (!open.empty() && tokens[open.back()].type == t.type) {
        tokens[open.back()].markup = true;
        t.markup = true;
        open.pop_back();
      }
    }
  }
}

}  // namespace

// Leaves `out` untouched when it returns false.
bool ParseMarkupColor(std::string_view v, Color& out) {
  if (!v.empty() && v.front() == '#') {
    std::string_view hex = v.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    // Channels start at 255, so a form without alpha digits comes out opaque.
    std::array<int, 4> ch{255, 255, 255, 255};
    bool shortForm = hex.size() <= 4;
    size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (size_t c = 0; c < count; ++c) {
      if (shortForm) {
        int d = HexDigit(hex[c]);
        if (d < 0) return false;
        // Repeats the digit: 8 gives 136, the same as 88 in the long form, and f gives 255.
        ch[c] = d * 17;
      } else {
        int hi = HexDigit(hex[2 * c]), lo = HexDigit(hex[2 * c + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[c] = hi * 16 + lo;
      }
    }
    out = Color::FromRGBA8(static_cast<uint8_t>(ch[0]), static_cast<uint8_t>(ch[1]),
                           static_cast<uint8_t>(ch[2]), static_cast<uint8_t>(ch[3]));
    return true;
  }
  for (const auto& n : kNamedColors)
    if (EqualsNoCase(v, n.name)) {
      // The narrowing cast keeps the low byte: for 0xa52a2a, shifting by 8 leaves 0xa52a, which
      // becomes 0x2a.
      out = Color::FromRGBA8(static_cast<uint8_t>(n.rgb >> 16), static_cast<uint8_t>(n.rgb >> 8),
                             static_cast<uint8_t>(n.rgb));
      return true;
    }
  return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
  std::vector<Token> tokens = Tokenize(text);
  Match(tokens);

  struct Style {
    Color color;
    bool bold;
  };
  // The base style stays at the bottom, so back() is valid throughout the walk.
  std::vector<Style> styles{{baseColor, baseBold}};
  std::vector<TextRun> runs;
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Style& s = styles.back();
    // Comparing styles, not tags, lets "a<b></b>b" come out as the single run "ab".
    if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold)
      runs.back().text.append(piece);
    else
      runs.push_back({std::string(piece), s.color, s.bold});
  };
  for (const Token& t : tokens) {
    std::string_view source = text.substr(t.begin, t.end - t.begin);
    if (t.kind == Token::Literal || !t.markup) {
      emit(source);
    } else if (t.kind == Token::Open) {
      // Starting from the enclosing style lets bold text inside a colour keep that colour, and the
      // reverse.
      Style next = styles.back();
      if (t.type == TagType::Bold) {
        next.bold = true;
      } else {
        next.color = t.color;
        // Scales by the label's alpha, not the enclosing tag's, so nested colours do not fade
        // twice: a markup alpha of 0.5 in a label at 0.5 gives 0.25 at every depth.
        next.color.a *= baseColor.a;
      }
      styles.push_back(next);
    } else {
      styles.pop_back();  // matched, so never the base style
    }
  }
  return runs;
}

}  // namespace dc

// The generated pages: index.md and one <module>.md per module, readable on a repository
// host, and reference.html, one self-contained page with a search box (no server, no
// network, no external script or style).
#include <fstream>
#include <sstream>

#include "reference.h"

namespace cmdref {
namespace {

// The references that every writer reads. A Site must not outlive the commands map and the docs
// vector given to writeReference.
struct Site {
  const std::map<std::string, Registered>& commands;
  const std::vector<ModuleDoc>& docs;
};

// Escapes the characters that matter in element text and in double-quoted attribute values. Single
// quotes pass through unchanged, and every attribute written here is double-quoted.
std::string escapeHtml(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// An anchor is the lower-case name, the same form as the keys of the commands map. For example,
// "LoadImage" becomes #loadimage in both the Markdown and the HTML output.
std::string anchorOf(const std::string& name) { return lower(name); }

// Rewrites each `span` of a text: a registered command's name becomes a link to it.
template <class Link, class Code, class Plain>
std::string inlineSpans(const std::string& text, const Site& site, Link link, Code code, Plain plain) {
  std::string out;
  size_t pos = 0;
  // Walks the text pairing backticks. If the last backtick has no partner, the rest of the text,
  // that backtick included, goes to plain. For example, "Use `Cls` or `x" gives plain("Use "),
  // link(Cls), plain(" or `x").
  while (pos < text.size()) {
    size_t open = text.find('`', pos);
    size_t close = open == std::string::npos ? open : text.find('`', open + 1);
    if (close == std::string::npos) {
      out += plain(text.substr(pos));
      break;
    }
    out += plain(text.substr(pos, open - pos));
    std::string span = text.substr(open + 1, close - open - 1);
    // The lookup ignores case, so `cls` links to the registered Cls. A span that names no command,
    // such as `x = 1`, is only set as code.
    auto reg = site.commands.find(lower(span));
    out += reg != site.commands.end() ? link(reg->second) : code(span);
    pos = close + 1;
  }
  return out;
}

// In Markdown a link goes to the command's module page, because each module has its own file.
std::string markdownText(const std::string& text, const Site& site) {
  return inlineSpans(
      text, site,
      [](const Registered& r) { return "[`" + r.signature.name + "`](" + r.module + ".md#" + anchorOf(r.signature.name) + ")"; },
      [](const std::string& s) { return "`" + s + "`"; }, [](const std::string& s) { return s; });
}

// Every piece is escaped here, plain text included. A link stays on the same page, because
// reference.html holds every module.
std::string htmlText(const std::string& text, const Site& site) {
  return inlineSpans(
      text, site,
      [](const Registered& r) {
        return "<a href=\"#" + anchorOf(r.signature.name) + "\"><code>" + escapeHtml(r.signature.name) + "</code></a>";
      },
      [](const std::string& s) { return "<code>" + escapeHtml(s) + "</code>"; }, escapeHtml);
}

// Gives "a", "b" for the errors a and b, or an empty string when there are none.
std::string quotedErrors(const Description& d) {
  std::string out;
  for (const std::string& e : d.errors) out += (out.empty() ? "\"" : ", \"") + e + "\"";
  return out;
}

// Splits the text at empty lines and joins the lines of each paragraph with one space. For
// example, "a\nb\n\n\nc" gives {"a b", "c"}. A run of empty lines adds no empty paragraph, and a
// line of spaces does not count as empty.
std::vector<std::string> paragraphs(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!current.empty()) out.push_back(current);
      current.clear();
    } else {
      current += (current.empty() ? "" : " ") + line;
    }
  }
  if (!current.empty()) out.push_back(current);
  return out;
}

void writeModuleMarkdown(std::ostream& out, const ModuleDoc& doc, const Site& site) {
  out << "# " << doc.title << "\n\n[All modules](index.md) · [Searchable page](reference.html)\n\n";
  for (const std::string& p : paragraphs(doc.intro)) out << markdownText(p, site) << "\n\n";
  for (const auto& [name, text] : doc.files)
    out << "The examples on this page find the file " << name << " beside them:\n\n```basic\n" << text << "```\n\n";
  out << "| Command | |\n|---|---|\n";
  for (const Description& d : doc.entries) {
    // The summary runs up to and including the first ". ". For example, "Clears the screen. Keeps
    // colour." gives "Clears the screen.", and a text with no ". " is used whole.
    std::string first = d.text.substr(0, d.text.find(". ") == std::string::npos ? d.text.size() : d.text.find(". ") + 1);
    out << "| [`" << d.name << "`](#" << anchorOf(d.name) << ") | " << markdownText(first, site) << " |\n";
  }
  for (const Description& d : doc.entries) {
    // at() throws when an entry names no registered command, so checkComplete must report no
    // problems before this runs, as main ensures.
    const Registered& r = site.commands.at(lower(d.name));
    out << "\n## " << d.name << "\n\n```\n" << programSignature(r.signature) << "\n```\n\n" << markdownText(d.text, site) << "\n";
    if (!d.errors.empty()) out << "\nErrors: " << quotedErrors(d) << "\n";
    if (!d.related.empty()) {
      out << "\nSee also:";
      for (size_t i = 0; i < d.related.size(); ++i)
        out << (i ? ", " : " ") << markdownText("`" + d.related[i] + "`", site);
      out << "\n";
    }
    for (const Example& e : d.examples) {
      // The closing fence follows the code at once, so the code and the output must end with a
      // newline to keep the fences on their own lines.
      out << "\n```basic\n" << e.code << "```\n";
      if (!e.output.empty()) out << "\nOutput:\n\n```\n" << e.output << "```\n";
    }
  }
}

void writeIndexMarkdown(std::ostream& out, const Site& site) {
  out << "# Quendel Basic command reference\n\n"
         "Every command the runtime registers, one page per runtime module. The signature of each "
         "entry is read from the runtime itself: a parameter written `name` is an integer, `name#` "
         "a float and `name$` a string; a `%`, `#` or `$` after the command's name is the type of "
         "its result, and a command without one returns nothing. Parameters with `= value` may be "
         "left out. The language itself is described in docs/language.md; "
         "[reference.html](reference.html) is the same reference on one page with a search box.\n\n"
         "| Module | Commands | |\n|---|---|---|\n";
  for (const ModuleDoc& doc : site.docs) {
    // Takes the first sentence of the first intro paragraph, cut at ". " as in the module table,
    // or an empty string when there is no intro.
    std::string first = paragraphs(doc.intro).empty() ? "" : paragraphs(doc.intro).front();
    first = first.substr(0, first.find(". ") == std::string::npos ? first.size() : first.find(". ") + 1);
    out << "| [" << doc.title << "](" << doc.module << ".md) | " << doc.entries.size() << " | " << markdownText(first, site) << " |\n";
  }
  out << "\n## All commands\n\n";
  // This list follows the map, so it is sorted by lower-case name and covers every registered
  // command.
  for (const auto& [key, r] : site.commands)
    out << "[`" << r.signature.name << "`](" << r.module << ".md#" << anchorOf(r.signature.name) << ") ";
  out << "\n";
}

// The .hidden rule is the class that the script toggles on entries, modules and introductions.
constexpr const char kStyle[] = R"(body{font:15px/1.45 sans-serif;margin:0;color:#1b1b1b}
header{position:sticky;top:0;background:#f4f4f4;border-bottom:1px solid #ccc;padding:8px 16px}
#q{font-size:16px;width:28em;max-width:90%;padding:4px}#count{margin-left:1em;color:#555}
nav{padding:0 16px}nav a{margin-right:1em}main{padding:0 16px 40px}
.cmd{border-top:1px solid #e2e2e2;padding:6px 0}.cmd h3{margin:4px 0;font-size:17px}
pre{background:#f6f6f6;padding:6px 10px;overflow:auto}code{font-family:monospace}
.sig{font-weight:bold}.err,.see{color:#444}.hidden{display:none})";

// Filters entries as the reader types: an entry stays when every word of the query is in
// its name, signature or description; a module whose entries are all hidden hides too,
// and while there is a query the modules' introductions make way for the entries.
// "reference.html?q=words" opens the page with that search, so a search can be linked.
constexpr const char kScript[] = R"(var q=document.getElementById('q'),count=document.getElementById('count');
function filter(){var words=q.value.toLowerCase().split(/\s+/).filter(Boolean),shown=0;
document.querySelectorAll('section.module').forEach(function(s){var any=0;
s.querySelectorAll('.cmd').forEach(function(c){var k=c.getAttribute('data-k'),ok=words.every(function(w){return k.indexOf(w)>=0});
c.classList.toggle('hidden',!ok);if(ok){any++;shown++}});
s.classList.toggle('hidden',!any)});
document.querySelectorAll('.intro').forEach(function(i){i.classList.toggle('hidden',words.length>0)});
count.textContent=shown+' commands';}
var given=/[?&]q=([^&]*)/.exec(location.search);if(given)q.value=decodeURIComponent(given[1].replace(/\+/g,' '));
q.addEventListener('input',filter);filter();)";

void writeHtml(std::ostream& out, const Site& site) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Quendel Basic command reference</title>\n<style>"
      << kStyle << "</style></head><body>\n<header><strong>Quendel Basic commands</strong> "
      << "<input id=\"q\" type=\"search\" placeholder=\"Search commands and descriptions\" autofocus>"
      << "<span id=\"count\"></span></header>\n<nav><p>";
  for (const ModuleDoc& doc : site.docs)
    out << "<a href=\"#module-" << doc.module << "\">" << escapeHtml(doc.title) << "</a>";
  out << "</p></nav>\n<main>\n";
  for (const ModuleDoc& doc : site.docs) {
    out << "<section class=\"module\" id=\"module-" << doc.module << "\"><h2>" << escapeHtml(doc.title) << "</h2>\n";
    out << "<div class=\"intro\">";
    for (const std::string& p : paragraphs(doc.intro)) out << "<p>" << htmlText(p, site) << "</p>\n";
    for (const auto& [name, text] : doc.files)
      out << "<p>The examples of this module find the file " << escapeHtml(name) << " beside them:</p><pre><code>"
          << escapeHtml(text) << "</code></pre>\n";
    out << "</div>\n";
    for (const Description& d : doc.entries) {
      const Registered& r = site.commands.at(lower(d.name));
      std::string sig = programSignature(r.signature);
      // data-k is the lower-case signature followed by the description, and it is what the script
      // searches. The name is found there through the signature, and the query is lower-cased to
      // match.
      out << "<div class=\"cmd\" id=\"" << anchorOf(d.name) << "\" data-k=\"" << escapeHtml(lower(sig + " " + d.text)) << "\">"
          << "<h3>" << escapeHtml(d.name) << "</h3><div class=\"sig\"><code>" << escapeHtml(sig) << "</code></div>"
          << "<p>" << htmlText(d.text, site) << "</p>";
      // The errors are quoted first and escaped after, so their quote marks become &quot;.
      if (!d.errors.empty()) out << "<p class=\"err\">Errors: " << escapeHtml(quotedErrors(d)) << "</p>";
      if (!d.related.empty()) {
        out << "<p class=\"see\">See also:";
        for (size_t i = 0; i < d.related.size(); ++i) out << (i ? ", " : " ") << htmlText("`" + d.related[i] + "`", site);
        out << "</p>";
      }
      for (const Example& e : d.examples) {
        out << "<pre><code>" << escapeHtml(e.code) << "</code></pre>";
        if (!e.output.empty()) out << "<p>Output:</p><pre>" << escapeHtml(e.output) << "</pre>";
      }
      out << "</div>\n";
    }
    out << "</section>\n";
  }
  // The script comes after all of the content, so getElementById finds q and count when it runs.
  out << "</main>\n<script>" << kScript << "</script>\n</body></html>\n";
}

// One line per command for `qbc --describe`: name, module, description, errors, related,
// separated by tabs (the description files hold none).
void writeTable(std::ostream& out, const Site& site) {
  // Rows follow the order of the docs and their entries, not alphabetical order.
  for (const ModuleDoc& doc : site.docs) {
    for (const Description& d : doc.entries) {
      std::string related;
      for (const std::string& r : d.related) related += (related.empty() ? "" : ", ") + r;
      out << d.name << '\t' << doc.module << '\t' << d.text << '\t' << quotedErrors(d) << '\t' << related << '\n';
    }
  }
}

// The stream's state after close covers failures in opening, writing and closing. Any of them sets
// *error to name the path and returns false.
bool writeFile(const std::string& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::trunc);
  out << text;
  out.close();
  if (!out) *error = "cannot write " + path;
  return bool(out);
}

}  // namespace

bool writeReference(const std::string& folder, const std::map<std::string, Registered>& commands,
                    const std::vector<ModuleDoc>& docs, std::string* error) {
  Site site{commands, docs};
  // Module pages are written first, and the first failure stops the run. Files already written are
  // left in place.
  for (const ModuleDoc& doc : docs) {
    std::ostringstream page;
    writeModuleMarkdown(page, doc, site);
    if (!writeFile(folder + "/" + doc.module + ".md", page.str(), error)) return false;
  }
  std::ostringstream index, html, table;
  writeIndexMarkdown(index, site);
  writeHtml(html, site);
  writeTable(table, site);
  // All three texts are built in memory first. The && stops at the first failed write, so the
  // files after it are not written.
  return writeFile(folder + "/index.md", index.str(), error) && writeFile(folder + "/reference.html", html.str(), error) &&
         writeFile(folder + "/commands.tsv", table.str(), error);
}

}  // namespace cmdref

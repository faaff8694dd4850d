// The system commands of the runtime module: the command line, environment
// variables, starting programs and documents, and system properties.
#include <cstdlib>
#include <string>

#include "abi/command_line.h"
#include "basic/strings.h"
#include "core/errors.h"
#include "core/registry.h"
#include "gx/gxruntime.h"
#include "os/system.h"

namespace qd::commands::system {
namespace {

// ExecFile's split of its text into a program and its parameters.
void splitCommand(std::string text, std::string& program, std::string& parameters) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  size_t end;
  if (!text.empty() && text[0] == '"' && (end = text.find('"', 1)) != std::string::npos) {
    program = text.substr(1, end - 1);
    parameters = text.substr(end + 1);
  } else if (!text.empty() && text[0] == '"') {
    program = text;  // no closing quote: the whole text is the program
  } else if ((end = text.find(' ')) != std::string::npos) {
    program = text.substr(0, end);
    parameters = text.substr(end + 1);
  } else {
    program = text;
  }
  parameters = trimSpaces(parameters);
}

void ExecFile(qdStr* command) {
  std::string program, parameters;
  splitCommand(strTake(command), program, parameters);
  startProgram(program, parameters);
  if (!gxRuntime::instance()->idle()) endProgram();
}

qdStr* CommandLine() { return strNew(gxRuntime::instance()->commandLine()); }

qdStr* GetEnv(qdStr* name) {
  const char* value = std::getenv(strTake(name).c_str());
  return strNew(value ? value : "");
}

// The text "name=value" goes to the C library's environment update, as _putenv takes it:
// the name ends at the first "="; an empty value removes the variable.
void SetEnv(qdStr* name, qdStr* value) {
  std::string text = strTake(name);
  text += '=';
  text += strTake(value);
  const size_t equals = text.find('=');
  if (equals == 0) return;
  const std::string variable = text.substr(0, equals), setting = text.substr(equals + 1);
  if (setting.empty())
    ::unsetenv(variable.c_str());
  else
    ::setenv(variable.c_str(), setting.c_str(), 1);
}

qdStr* SystemProperty(qdStr* property) {
  std::string name = strTake(property);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  std::string value;
  if (name == "cpu") value = processorName();
  else if (name == "os") value = operatingSystemName();
  else if (name == "appdir") value = applicationFolder();
  else if (name == "tempdir") value = temporaryFolder();
  // "windowsdir", "systemdir", "apphwnd", "apphinstance" and the DirectX interfaces have
  // no equivalent here: "".
  return strNew(value);
}

const SymbolEntry kSystemSymbols[] = {
    {"ExecFile$command", QD_COMMAND(ExecFile)},
    {"$CommandLine", QD_COMMAND(CommandLine)},
    {"$GetEnv$env_var", QD_COMMAND(GetEnv)},
    {"SetEnv$env_var$value", QD_COMMAND(SetEnv)},
    {"$SystemProperty$property", QD_COMMAND(SystemProperty)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kSystemSymbols); }

}  // namespace qd::commands::system

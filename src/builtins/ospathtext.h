// Path texts for the os and os.path modules: how an argument becomes a path,
// and the purely lexical operations on POSIX paths.
//
// A path is a byte string: text arguments give their UTF-8 bytes, bytes
// arguments their bytes, and a folder listing's names come back with their
// bytes unchanged, so a name that is not valid UTF-8 still names the same
// file when it is passed back. The lexical operations only look at '/' and
// '.', which never occur inside a multi-byte character.
#pragma once

#include <optional>
#include <sys/stat.h>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"

namespace builtins {

// The text of argument i: a str, or an instance whose class defines
// __fspath__ returning a str. nullopt for everything else (bytes, a missing
// argument, a failing __fspath__, which is dropped); each caller words its
// own failure.
std::optional<std::string> ArgStr(object::Args args, size_t i);

// A path for a call into the file system.
struct FsPath {
  std::string text;
  bool bytes = false;  // given as bytes: names derived from it are bytes too
};

// A file-system path argument: a str, bytes, or a path-like object (its
// __fspath__ giving str or bytes). nullopt when the value is none of these.
// Fails with "ValueError: embedded null byte" for a path holding a NUL,
// which the platform would silently cut short.
object::Result<std::optional<FsPath>> ArgFsPath(const object::Value& v);
// The same for argument i, with `type_error` (a whole "TypeError: ..."
// text) when the argument is missing or not a path.
object::Result<FsPath> NeedFsPath(object::Args args, size_t i, std::string_view type_error);

// A name or path as a script value: str, or bytes when `bytes`.
object::Value PathValue(std::string text, bool bytes);

// stat(2) of `p` through the path doorway (confine/door.h): false when the
// path cannot be examined (missing, not a folder on the way); a path the
// policy refuses raises PermissionError naming it.
object::Result<bool> StatIfReachable(const FsPath& p, struct stat* out, bool follow = true);

// Lexical cleaning: runs of '/' become one, '.' components go, a name
// followed by '..' goes, '..' right after the root goes; "" gives ".".
std::string NormPath(std::string_view p);
// What precedes a plain name (no '/', not "." or "..", as a folder listing
// gives them) in the cleaned join of a folder and that name: the cleaned
// folder and a '/', or nothing for ".". The paths of scandir and walk are this prefix plus the
// name, computed once per folder.
std::string FolderPrefix(std::string_view dir);
std::string_view BaseName(std::string_view p);
std::string_view DirName(std::string_view p);
// (root, extension); dots leading the last component never start one.
std::pair<std::string_view, std::string_view> SplitExt(std::string_view p);
// p made absolute against the working folder and cleaned.
object::Result<std::string> AbsPath(std::string_view p);
// The working folder: $PWD when it names the same folder as ".", else the
// platform's answer.
object::Result<std::string> WorkingFolder();
// relpath: nullopt when the start would have to climb above its beginning
// or only one of the two is absolute.
std::optional<std::string> RelPath(std::string_view path, std::string_view start);
// realpath: every symbolic link resolved; nullopt when resolving fails
// anywhere (the caller then falls back to AbsPath).
std::optional<std::string> ResolveLinks(std::string_view p);

}  // namespace builtins

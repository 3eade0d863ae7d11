// The os module's descriptor table: the descriptors os.open handed out
// (real descriptor numbers) with the path each was opened under. open(fd)
// takes a descriptor over from it; from then on the file object owns the
// descriptor and os no longer knows it. One lock guards every table
// operation.
#pragma once

#include <optional>
#include <string>

namespace builtins {

// os.open: records a descriptor it opened.
void FdTableAdd(int fd, std::string path);
// os.close: forgets a descriptor; false when the table does not hold it.
bool FdTableRemove(int fd);
// open(fd): removes the descriptor and gives its path; nullopt when the
// table does not hold it.
std::optional<std::string> FdTableTake(int fd);

}  // namespace builtins

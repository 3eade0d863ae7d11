import stat; print(stat.S_ISDIR(0o40755), stat.filemode(0o100644), stat.S_IMODE(0o100755))

import platform, sys
u = platform.uname()
print(u.system, len(u), u._fields, type(u).__name__)
print(platform.system(), platform.machine() == u.machine, platform.release() == u.release, platform.node() == u.node)
print(platform.architecture(), platform.libc_ver()[0])
print(platform.platform().startswith("Linux-" + u.release + "-" + u.machine + "-with-glibc"))
print(platform.platform(terse=True) == "Linux-" + u.release)
print(platform.python_version() == "%d.%d.%d" % sys.version_info[:3], platform.python_version_tuple() == tuple(str(x) for x in sys.version_info[:3]))
print("ID" in platform.freedesktop_os_release())

# Library pieces real programs reached for: os.fsync, json.dump/json.load
# over files, sys.implementation, time.struct_time and the datetime
# methods built on it.
import datetime
import errno
import io
import json
import os
import sys
import tempfile
import time

path = os.path.join(tempfile.mkdtemp(), "data.json")
with open(path, "w") as f:
    json.dump({"b": [1, 2.5, None], "a": "é"}, f, indent=2, sort_keys=True)
fd = os.open(path, os.O_RDWR)
print(os.fsync(fd))
os.close(fd)


class HasFileno:
    def fileno(self):
        return fd


fd = os.open(path, os.O_RDONLY)
print(os.fsync(HasFileno()))
os.close(fd)
with open(path) as f:
    print(f.read())
with open(path) as f:
    print(json.load(f))
buf = io.StringIO()
json.dump([1, {"k": True}], buf, separators=(",", ":"))
print(buf.getvalue(), json.load(io.StringIO(buf.getvalue())))
print(json.load(io.BytesIO(b'{"x": [1]}')))
for bad in (-1, 999999, "text"):
    try:
        os.fsync(bad)
    except OSError as e:
        print("OSError", e.errno == errno.EBADF)
    except (TypeError, ValueError) as e:
        print(type(e).__name__ + ":", e)

impl = sys.implementation
print(type(impl.name).__name__, impl.name == impl.name.lower(), impl.version[:2] == sys.version_info[:2],
      impl.cache_tag is None or isinstance(impl.cache_tag, str))

st = time.struct_time((2020, 1, 2, 3, 4, 5, 3, 2, 0))
print(st, st.tm_yday, time.strftime("%Y-%m-%d %H:%M:%S", st))
for bad in ((1, 2, 3), tuple(range(12))):
    try:
        time.struct_time(bad)
    except TypeError as e:
        print("TypeError:", e)

dt = datetime.datetime(2020, 1, 2, 3, 4, 5)
print(dt.strftime("%Y-%m-%d %H:%M:%S %a %A %b %B %j %p %y %%"))
print(datetime.date(2021, 12, 31).strftime("%d/%m/%Y week day %w"), format(dt, "%H:%M"), f"{dt:%Y}")
print(datetime.date(2020, 1, 2).timetuple())
print(dt.timetuple().tm_wday, dt.utctimetuple().tm_isdst, datetime.time(7, 8, 9).strftime("%H-%M-%S"))

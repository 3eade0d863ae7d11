import logging, os, tempfile
d = tempfile.mkdtemp()
path = os.path.join(d, "app.log")
logger = logging.getLogger("app")
logger.setLevel(logging.DEBUG)
h = logging.FileHandler(path)
h.setFormatter(logging.Formatter("%(levelname)s:%(name)s:%(message)s"))
logger.addHandler(h)
logger.debug("debug %d", 1)
logger.info("info")
logger.warning("warn %s", "x")
try:
    1 / 0
except ZeroDivisionError:
    logger.exception("failed")
h.close()
text = open(path).read()
print(text.splitlines()[:4])
print("Traceback" in text, "ZeroDivisionError: division by zero" in text)
logging.basicConfig(level=logging.INFO, format="%(levelname)s %(message)s")
import sys
logging.getLogger().handlers[0].stream = sys.stdout
logging.info("to stdout")
import shutil; shutil.rmtree(d)

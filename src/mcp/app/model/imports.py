# Sarnet workbook application: the spreadsheet engine behind the MCP server.
# These files are joined in the order of load_order.txt into the one script
# of the form document; each later file may use every name an earlier one defines.
import re
import json
import zipfile
import datetime
import calendar
import os
import hashlib
import math
import random
import cmath
import time
import sys
import datatable as _dtmod


# Functions one feature offers to others by name, registered with @_hooked:
# the model calls them through _hook and runs on when a feature is absent.
# A dictionary of its own, because globals() copies the whole namespace.
_hooks = {}


def _hooked(f):
    _hooks[f.__name__] = f
    return f


def _hook(name, *args):
    f = _hooks.get(name)
    if f is None:
        return None
    return f(*args)

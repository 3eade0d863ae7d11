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
import matplotlib.pyplot as plt
import datatable as _dtmod


def _hook(name, *args):
    # Calls an application function that another feature defines, when it is
    # present; lets the model run before the grid view or charts exist.
    f = globals().get(name)
    if f is None:
        return None
    return f(*args)

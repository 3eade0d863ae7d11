import os
import os.path, json as j
import a.b.c as d
from math import sqrt, floor as fl
from . import sibling
from ..pkg.mod import (one, two as three,)
from .star import *

from . import sibling
from .sibling import WHO

NAME = "sub"
SEES = WHO + " via " + sibling.__name__

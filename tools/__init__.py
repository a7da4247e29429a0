"""The asset maker (make_assets.py) and the other tools, run as scripts from
the repository root; the maker's modules import each other by plain name.
The end-to-end tests import one of them as a member of this package:
tools.colour, the colour measures the pictures are judged by, which imports
nothing else.
"""

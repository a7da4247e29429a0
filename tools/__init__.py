"""The asset maker (make_assets.py) and the tools beside it, each run as a
script from the repository root. The end-to-end tests import one module as
a package member: tools.colour, the colour measures the pictures are judged by.
"""

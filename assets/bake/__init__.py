"""Modules of the resource bake; assets/bake.py runs them in order."""

"""Writes the particle emitters of assets/particles/*.json as property lists."""

from __future__ import annotations

import json
import pathlib
from xml.sax.saxutils import escape

from bake import common

SOURCES = common.ASSETS / "particles"
REQUIRED = ("maxParticles", "duration", "angle", "angleVariance", "speed", "speedVariance", "gravityx", "gravityy",
            "particleLifespan", "particleLifespanVariance", "startParticleSize", "finishParticleSize",
            "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
            "finishColorGreen", "finishColorBlue", "finishColorAlpha", "emitterType", "blendFuncSource",
            "blendFuncDestination", "textureFileName", "sourcePositionVariancex", "sourcePositionVariancey",
            "radialAcceleration", "tangentialAcceleration")


def _value(v) -> str:
    if isinstance(v, str):
        return f"<string>{escape(v)}</string>"
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    return f"<real>{v}</real>"


def emitter_plist(data: dict) -> str:
    body = "".join(f"    <key>{escape(k)}</key>\n    {_value(v)}\n" for k, v in sorted(data.items())
                   if not k.startswith("_"))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            f'<plist version="1.0">\n<dict>\n{body}</dict>\n</plist>\n')


def bake(out: pathlib.Path, cache: pathlib.Path) -> None:
    for source in sorted(SOURCES.glob("*.json")):
        data = json.loads(source.read_text())
        missing = [k for k in REQUIRED if k not in data]
        if missing:
            raise SystemExit(f"{common.rel(source)}: missing {', '.join(missing)}")
        common.write_if_changed(out / f"{source.stem}.plist", emitter_plist(data).encode())
